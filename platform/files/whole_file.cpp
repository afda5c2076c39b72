// A file replaced whole or not at all: written beside the old one under a name of its own, then
// renamed over it, so a full disk or a failing write never leaves a short file or empties the
// old one. A new file is made the same way, moved only where nothing stands.
#include "platform/files/files.h"
#include "platform/files/open_files.h"
#include "platform/files/system_calls.h"
#include "platform/util/regular_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What a temporary file beside the target starts with, so that one left by a crash shows whose
// it is; hidden, as it is no data file of the operator's.
constexpr std::string_view kTemporaryPrefix = ".qv538-monitor-";

// As much of `name` as fits in `room` bytes, cut between characters, not inside one.
std::string_view cutName(std::string_view name, std::size_t room) {
    if (name.size() <= room) return name;
    std::size_t end = room;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

// Prefix, process, serial and as much of the target's name as fits in one name's limit: a name
// of 255 bytes is legal, and its temporary file must be too.
std::string temporaryBeside(const std::string& host, unsigned serial) {
    const std::filesystem::path target(host);
    const std::string tag = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + '-' +
                            std::to_string(serial) + '-';
    const std::string name = target.filename().string();
    return (target.parent_path() / (tag + std::string(cutName(name, NAME_MAX - tag.size()))))
        .string();
}

// A file of its own beside `host`, with the mode a plain open gives (the umask applies).
int createBeside(const std::string& host, std::string& temporary) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryBeside(host, ++serial);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A write bit for nobody is the operator's "keep this file as it is", also for root.
bool readOnly(const std::string& host, const struct stat& st) {
    return (st.st_mode & 0222) == 0 || ::access(host.c_str(), W_OK) != 0;
}

// A rename is durable only once the folder entry itself is on disk.
void syncFolderOf(const std::string& host) {
    const std::string folder = std::filesystem::path(host).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Through the handle and closed; 0 or the reason it failed.
int fill(int fd, const std::function<bool(int)>& write) {
    const int handle = files::adopt(fd);
    files::fail(0);
    const bool written = write(handle);
    int error = written ? 0 : GetFmtIOError();
    if (!written && error == 0) error = EIO;
    if (CVI_CloseFile(handle) != 0 && error == 0) error = GetFmtIOError();
    return error;
}

// Fills a file of its own beside `host`; -1 with errno when it cannot be made or filled. `old`:
// the file replaced, whose mode the new one takes; null for a new name.
int fillBeside(const std::string& host, const struct stat* old,
               const std::function<bool(int)>& write, std::string& temporary) {
    const int fd = createBeside(host, temporary);
    if (fd < 0) return -1;
    int error = old == nullptr || ::fchmod(fd, old->st_mode & 07777) == 0 ? 0 : errno;
    if (error != 0) ::close(fd);
    if (error == 0) error = fill(fd, write);
    if (error == 0) return 0;
    ::unlink(temporary.c_str());
    errno = error;
    return -1;
}

int replace(const std::string& host, const struct stat* old,
            const std::function<bool(int)>& write) {
    std::string temporary;
    if (fillBeside(host, old, write, temporary) != 0) return files::fail(errno);
    if (files::systemCalls().rename(temporary.c_str(), host.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return files::fail(error);
    }
    syncFolderOf(host);
    return 0;
}

// The filled file goes to the first free name; EEXIST when none is.
int placeAtFree(const std::string& temporary, const std::vector<std::string>& hosts) {
    int error = EEXIST;
    for (std::size_t i = 0; i < hosts.size() && error == EEXIST; ++i) {
        if (files::systemCalls().renameNoReplace(temporary.c_str(), hosts[i].c_str()) == 0) {
            syncFolderOf(hosts[i]);
            return int(i);
        }
        error = errno;
    }
    ::unlink(temporary.c_str());
    return files::fail(error);
}

} // namespace

int WriteFileWhole(const char* path, const std::function<bool(int handle)>& write) {
    if (path == nullptr || *path == '\0') return files::fail(EINVAL);
    std::string host = files::hostForChange(path);
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) {
        if (errno != ENOENT) return files::fail(errno);
        return replace(host, nullptr, write);
    }
    // A FIFO would hold the write for good, a device keeps no file: neither is one to replace.
    if (const int refused = regular_file::refusal(st.st_mode)) return files::fail(refused);
    if (readOnly(host, st)) return files::fail(EACCES);
    // A link stays a link: the file it names is the one replaced.
    if (char* real = ::realpath(host.c_str(), nullptr)) {
        host = real;
        std::free(real);
    }
    return replace(host, &st, write);
}

int WriteFileNew(const std::vector<std::string>& names,
                 const std::function<bool(int handle)>& write) {
    if (names.empty() || names.front().empty()) return files::fail(EINVAL);
    std::vector<std::string> hosts;
    for (const std::string& name : names) hosts.push_back(files::hostForChange(name.c_str()));
    std::string temporary;
    if (fillBeside(hosts.front(), nullptr, write, temporary) != 0) return files::fail(errno);
    return placeAtFree(temporary, hosts);
}
