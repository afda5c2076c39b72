// The width of Qt's file dialog in its detail view.
#pragma once

class QFileDialog;

namespace qtfront {

// Shows the details and widens the Size, Type and Date Modified columns, and the dialog with
// them, so that their texts are not cut; the dialog stays within its screen. Call it once the
// dialog has its folder and its filters, before it is shown. (Qt sizes these columns for short
// samples of its own: "547 bytes" showed as "547...tes".)
void showWholeDetails(QFileDialog& dialog);

} // namespace qtfront
