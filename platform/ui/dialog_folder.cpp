/*
 * Picks the folder a file dialog opens in from candidates in a fixed order: the caller's folder,
 * the remembered last folder, then the registry's documents folder, taking the first that is an
 * absolute path to an existing directory. The home folder is the last resort and is returned
 * without that check. A folder chosen in a dialog becomes the remembered one for later calls.
 */
#include "platform/ui/dialog_folder.h"

#include "platform/registry/known_keys.h"
#include "platform/registry/registry.h"
#include "platform/util/dialog_state.h"
#include "platform/util/path_size.h"
#include "platform/util/paths.h"

#include <filesystem>

namespace ui {

namespace {

// Only an absolute path: a relative one would be taken in the working directory.
bool isFolder(const std::string& path) {
    // The error_code overload keeps an unreadable path from throwing; it simply counts as no
    // folder.
    std::error_code ec;
    return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, ec);
}

std::string documentsFolder() {
    unsigned char value[MAX_PATHNAME_LEN] = {};
    // Any registry failure reads as an empty path, which isFolder rejects, so the search moves on.
    if (RegReadString(REGKEY_HKCU, registry::kShellFoldersKey, registry::kDocumentsValue, value,
                      sizeof value, nullptr) != 0)
        return "";
    return reinterpret_cast<const char*>(value);
}

} // namespace

std::string dialogFolder(const std::string& defaultDirectory) {
    for (const std::string& candidate :
         {defaultDirectory, dialog_state::lastFolder(), documentsFolder()})
        if (isFolder(candidate)) return candidate;
    return paths::home(paths::processEnv);
}

std::vector<std::string> fallbackFolders(const std::string& defaultDirectory) {
    std::vector<std::string> folders;
    for (const std::string& candidate :
         {dialogFolder(defaultDirectory), documentsFolder(), paths::home(paths::processEnv)})
        if (isFolder(candidate)) folders.push_back(candidate);
    return folders;
}

void rememberDialogChoice(const std::string& chosenPath) {
    const std::string folder = std::filesystem::path(chosenPath).parent_path().string();
    if (isFolder(folder)) dialog_state::rememberFolder(folder);
}

} // namespace ui
