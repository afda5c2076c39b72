// The folder a file dialog of this program last used, kept across runs in the program's own
// state: $XDG_STATE_HOME/qv538-monitor/last-dialog-folder.
#pragma once

#include <string>

namespace dialog_state {

// Empty when none is kept.
std::string lastFolder();
// A folder that cannot be kept is not remembered; nothing else depends on it.
void rememberFolder(const std::string& folder);

} // namespace dialog_state
