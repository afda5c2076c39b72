// The file calls on POSIX descriptors. Handles are our own small numbers, never reused while the
// program runs, so a stale handle cannot reach a file opened later.
#include "platform/files/files.h"
#include "platform/util/paths.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxPath = 260;

struct OpenFile {
    int fd = -1;
    bool wrote = false;
};

std::map<int, OpenFile> g_files;
int g_nextHandle = 1;
int g_lastError = 0;

int fail(int error) {
    g_lastError = error;
    return -1;
}

// Drive C: always exists on the meter's PC; here its folder appears with the first change on it.
std::string hostForChange(const char* path) {
    const std::string host = paths::toHost(path);
    if (paths::isDriveC(path)) {
        std::error_code ec;
        std::filesystem::create_directories(paths::toHost("C:\\"), ec);
    }
    return host;
}

int openFlags(int readWriteMode, int action) {
    if (readWriteMode == VAL_READ_ONLY) return O_RDONLY;
    int flags = (readWriteMode == VAL_WRITE_ONLY ? O_WRONLY : O_RDWR) | O_CREAT;
    if (action == VAL_TRUNCATE) flags |= O_TRUNC;
    if (action == VAL_APPEND) flags |= O_APPEND;
    return flags;
}

OpenFile* find(int handle) {
    const auto it = g_files.find(handle);
    return it == g_files.end() ? nullptr : &it->second;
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

} // namespace

int CVI_OpenFile(const char* fileName, int readWriteMode, int action, int /*fileType*/) {
    if (fileName == nullptr || *fileName == '\0') return fail(EINVAL);
    const int flags = openFlags(readWriteMode, action);
    const std::string host = flags == O_RDONLY ? paths::toHost(fileName) : hostForChange(fileName);
    // Close-on-exec: a spreadsheet started later must not inherit our open files.
    const int fd = ::open(host.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return fail(errno);
    const int handle = g_nextHandle++;
    g_files[handle] = OpenFile{fd, false};
    return handle;
}

int CVI_ReadFile(int handle, char* buffer, std::size_t count) {
    OpenFile* file = find(handle);
    if (file == nullptr || buffer == nullptr) return fail(EBADF);
    if (count > INT_MAX) count = INT_MAX;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(file->fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<int>(done);
}

int CVI_WriteFile(int handle, const char* buffer, std::size_t count) {
    OpenFile* file = find(handle);
    if (file == nullptr || buffer == nullptr || count > INT_MAX) return fail(EBADF);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(file->fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        done += static_cast<std::size_t>(n);
    }
    file->wrote = file->wrote || count > 0;
    return static_cast<int>(done);
}

int CVI_CloseFile(int handle) {
    const auto it = g_files.find(handle);
    if (it == g_files.end()) return fail(EBADF);
    const OpenFile file = it->second;
    g_files.erase(it);
    int error = 0;
    if (file.wrote && ::fsync(file.fd) != 0) error = errno;
    // Don't retry close on EINTR: the descriptor is gone either way and may already be reused.
    if (::close(file.fd) != 0 && error == 0 && errno != EINTR) error = errno;
    return error == 0 ? 0 : fail(error);
}

int FileExists(const char* path, int* fileSize) {
    if (path == nullptr || *path == '\0') return fail(EINVAL);
    struct stat st {};
    if (::stat(paths::toHost(path).c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return 0;
        return fail(errno);
    }
    if (fileSize != nullptr) *fileSize = st.st_size > INT_MAX ? INT_MAX : int(st.st_size);
    return 1;
}

int MakeDir(const char* path) {
    if (path == nullptr || *path == '\0') return fail(EINVAL);
    if (::mkdir(hostForChange(path).c_str(), 0777) != 0) return fail(errno);
    return 0;
}

int MakePathname(const char* directory, const char* name, char* result) {
    if (directory == nullptr || name == nullptr || result == nullptr) return fail(EINVAL);
    std::string joined = directory;
    if (joined.empty() || joined.back() != '\\') joined += '\\';
    joined += name;
    if (joined.size() >= kMaxPath) return fail(ENAMETOOLONG);
    std::memcpy(result, joined.c_str(), joined.size() + 1);
    return 0;
}

int RenameFile(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return fail(EINVAL);
    const std::string target = paths::toHost(to);
    if (::rename(paths::toHost(from).c_str(), target.c_str()) != 0) return fail(errno);
    syncFolderOf(target);
    return 0;
}

int DeleteFile(const char* path) {
    if (path == nullptr) return fail(EINVAL);
    if (::unlink(paths::toHost(path).c_str()) != 0) return fail(errno);
    return 0;
}

int GetFmtIOError() {
    return g_lastError;
}

const char* GetFmtIOErrorString(int error) {
    return std::strerror(error);
}
