// The modal file dialog behind FileSelectPopup: Qt's own (not the desktop's) dialog, so that a
// full path typed into its name field and Enter choose that path on every desktop.
#pragma once

#include "platform/ui/frontend.h"

#include <functional>
#include <string>

class QFileDialog;
class QWidget;

namespace qtfront {

// A FileSelectPopup result: 1 for an existing file, 2 for a new name (the full path in
// `path`), 0 when cancelled. `onOpen`, when set, is called once the dialog is open and modal,
// and has to close it.
int runFileDialog(const ui::FileDialogRequest& request, std::string& path, QWidget* parent,
                  const std::function<void(QFileDialog&)>& onOpen);

} // namespace qtfront
