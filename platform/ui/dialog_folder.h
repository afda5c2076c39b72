// Where a file dialog opens. A default folder that names no folder (" ", or one that is gone)
// gives the folder a file dialog of this program last used, else the documents folder that the
// registry gives, else the home folder: never the working directory.
#pragma once

#include <string>
#include <vector>

namespace ui {

std::string dialogFolder(const std::string& defaultDirectory);
// Where a file may go when no dialog can ask, best first: the folder the dialog would open in,
// the documents folder, the home folder; only folders that exist.
std::vector<std::string> fallbackFolders(const std::string& defaultDirectory);
// The folder of a path that a dialog returned, kept for the next dialogs, also of later runs.
void rememberDialogChoice(const std::string& chosenPath);

} // namespace ui
