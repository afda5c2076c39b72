#include "platform/util/dialog_state.h"

#include "platform/util/paths.h"
#include "platform/util/regular_file.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace dialog_state {

namespace {

std::filesystem::path stateFile() {
    return std::filesystem::path(paths::stateHome()) / "qv538-monitor" / "last-dialog-folder";
}

} // namespace

std::string lastFolder() {
    std::string text;
    if (!regular_file::readAll(stateFile(), text)) return "";
    return text.substr(0, text.find('\n'));
}

// Through a file of its own, so that two monitors ending at once never leave half a name.
void rememberFolder(const std::string& folder) {
    const std::filesystem::path file = stateFile();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + "." + std::to_string(getpid());
    const int fd = regular_file::open(temp, O_WRONLY | O_CREAT | O_TRUNC);
    if (fd < 0) return;
    const std::string line = folder + '\n';
    // A line this short goes in one write, or the disk is full: then it is not kept.
    const bool written = ::write(fd, line.data(), line.size()) == ssize_t(line.size());
    const bool closed = ::close(fd) == 0;
    if (written && closed) std::filesystem::rename(temp, file, ec);
    if (!written || !closed || ec) std::filesystem::remove(temp, ec);
}

} // namespace dialog_state
