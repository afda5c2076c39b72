// The icons and type names of the file dialogs, from a file's name and entry alone. Qt's own
// provider reads the start of each listed file whose name does not settle its type, in the
// window's thread: a file whose read never returns (/proc/kmsg, to root) or a slow network folder
// held the window, and with it the signals that save a recording.
#pragma once

class QAbstractFileIconProvider;
class QString;

namespace qtfront {

// The type the dialogs show for a file of that name: "CSV document" for "x.csv", "unknown" for a
// name without a known extension (both in the user's language).
QString fileTypeByName(const QString& fileName);

// For QFileDialog::setIconProvider, once the dialog has its widgets and before it lists a folder.
// One for every dialog, kept past the application's end: the dialog does not own it.
QAbstractFileIconProvider& nameOnlyIconProvider();

} // namespace qtfront
