/*
 * Publishes the launcher folder under Excel's App Paths key when a spreadsheet program or xdg-open
 * is found on the given PATH.
 */
#include "platform/registry/spreadsheet_provider.h"
#include "platform/registry/known_keys.h"
#include "platform/registry/registry.h"
#include "platform/util/launch.h"

#include <sstream>

namespace registry {

namespace {

bool onPath(const std::string& path, const char* program) {
    std::istringstream dirs(path);
    // Splits PATH at colons and tries each folder in turn; "/usr/bin::/bin" checks /usr/bin, then
    // /bin.
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue; // an empty entry would mean the working folder: not trusted
        if (util::isExecutableFile(dir + "/" + program)) return true;
    }
    return false;
}

} // namespace

void publishSpreadsheet(Store& store, const paths::Env& env, const std::string& launcherFolder) {
    const std::string path = env("PATH").value_or("");
    // Stops at the first program found; each case publishes the same folder.
    for (const char* program : {"soffice", "localc", "xdg-open"}) {
        if (onPath(path, program)) {
            store.set(REGKEY_HKLM, kExcelAppPathsKey, kExcelPathValue, launcherFolder);
            return;
        }
    }
}

} // namespace registry
