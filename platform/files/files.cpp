// The file calls on POSIX descriptors. Handles are our own small numbers, never reused while the
// program runs, so a stale handle cannot reach a file opened later.
#include "platform/files/files.h"
#include "platform/files/open_files.h"
#include "platform/files/system_calls.h"
#include "platform/util/path_size.h"
#include "platform/util/paths.h"
#include "platform/util/regular_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

// Large enough that a data file of 12000 rows goes to the system in a handful of writes.
constexpr std::size_t kBlock = 64 * 1024;

struct OpenFile {
    int fd = -1;
    bool wrote = false;
    int error = 0;       // the first write that failed; reported again by every later call
    std::string pending; // written by the caller, not yet handed to the system
};

std::unordered_map<int, OpenFile> g_files;
int g_nextHandle = 1;
int g_lastError = 0;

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

// The system may take fewer bytes than offered: the rest is offered again.
int writeAll(int fd, const char* bytes, std::size_t count) {
    const auto write = files::systemCalls().write;
    while (count > 0) {
        const ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Hands the collected bytes to the system; the first failure sticks to the file.
int flush(OpenFile& file) {
    if (file.error == 0 && !file.pending.empty())
        file.error = writeAll(file.fd, file.pending.data(), file.pending.size());
    file.pending.clear();
    return file.error;
}

int take(OpenFile& file, const char* buffer, std::size_t count) {
    if (file.pending.size() + count > kBlock && flush(file) != 0) return file.error;
    if (count >= kBlock) return file.error = writeAll(file.fd, buffer, count);
    if (file.pending.capacity() < kBlock) file.pending.reserve(kBlock);
    file.pending.append(buffer, count);
    return 0;
}

} // namespace

namespace files {

int adopt(int fd) {
    const int handle = g_nextHandle++;
    g_files[handle].fd = fd;
    return handle;
}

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

} // namespace files

int CVI_OpenFile(const char* fileName, int readWriteMode, int action, int /*fileType*/) {
    if (fileName == nullptr || *fileName == '\0') return files::fail(EINVAL);
    const int flags = openFlags(readWriteMode, action);
    const std::string host =
        flags == O_RDONLY ? paths::toHost(fileName) : files::hostForChange(fileName);
    const int fd = regular_file::open(host, flags);
    if (fd < 0) return files::fail(errno);
    return files::adopt(fd);
}

int CVI_ReadFile(int handle, char* buffer, std::size_t count) {
    OpenFile* file = find(handle);
    if (file == nullptr || buffer == nullptr) return files::fail(EBADF);
    if (flush(*file) != 0) return files::fail(file->error);
    if (count > INT_MAX) count = INT_MAX;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(file->fd, buffer + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return files::fail(errno);
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<int>(done);
}

int CVI_WriteFile(int handle, const char* buffer, std::size_t count) {
    OpenFile* file = find(handle);
    if (file == nullptr || buffer == nullptr || count > INT_MAX) return files::fail(EBADF);
    if (file->error != 0 || take(*file, buffer, count) != 0) return files::fail(file->error);
    file->wrote = file->wrote || count > 0;
    return static_cast<int>(count);
}

int CVI_CloseFile(int handle) {
    const auto it = g_files.find(handle);
    if (it == g_files.end()) return files::fail(EBADF);
    OpenFile file = std::move(it->second);
    g_files.erase(it);
    const files::SystemCalls& sys = files::systemCalls();
    int error = flush(file);
    // Every handle is a plain file, but one on a file system that keeps nothing, such as /proc,
    // cannot be synced (EINVAL): there is nothing to make durable.
    if (file.wrote && sys.fsync(file.fd) != 0 && error == 0 && errno != EINVAL) error = errno;
    // Don't retry close on EINTR: the descriptor is gone either way and may already be reused.
    if (sys.close(file.fd) != 0 && error == 0 && errno != EINTR) error = errno;
    return error == 0 ? 0 : files::fail(error);
}

int FileExists(const char* path, int* fileSize) {
    if (path == nullptr || *path == '\0') return files::fail(EINVAL);
    struct stat st {};
    if (::stat(paths::toHost(path).c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return 0;
        return files::fail(errno);
    }
    if (fileSize != nullptr) *fileSize = st.st_size > INT_MAX ? INT_MAX : int(st.st_size);
    return 1;
}

int MakeDir(const char* path) {
    if (path == nullptr || *path == '\0') return files::fail(EINVAL);
    if (::mkdir(files::hostForChange(path).c_str(), 0777) != 0) return files::fail(errno);
    return 0;
}

int MakePathname(const char* directory, const char* name, char* result) {
    if (directory == nullptr || name == nullptr || result == nullptr) return files::fail(EINVAL);
    std::string joined = directory;
    if (joined.empty() || joined.back() != '\\') joined += '\\';
    joined += name;
    if (joined.size() >= MAX_PATHNAME_LEN) return files::fail(ENAMETOOLONG);
    std::memcpy(result, joined.c_str(), joined.size() + 1);
    return 0;
}

int GetFmtIOError() {
    return g_lastError;
}

const char* GetFmtIOErrorString(int error) {
    return regular_file::errorText(error);
}
