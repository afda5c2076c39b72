#include "platform/util/dialog_state.h"

#include "platform/util/paths.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace dialog_state {

namespace {

std::filesystem::path stateFile() {
    return std::filesystem::path(paths::stateHome()) / "qv538-monitor" / "last-dialog-folder";
}

} // namespace

std::string lastFolder() {
    std::ifstream in(stateFile());
    std::string folder;
    std::getline(in, folder);
    return folder;
}

// Through a file of its own, so that two monitors ending at once never leave half a name.
void rememberFolder(const std::string& folder) {
    const std::filesystem::path file = stateFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + "." + std::to_string(getpid());
    bool written = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        written = static_cast<bool>(out << folder << '\n' << std::flush);
    }
    if (written) std::filesystem::rename(temp, file, ec);
    if (!written || ec) std::filesystem::remove(temp, ec);
}

} // namespace dialog_state
