#include "platform/util/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regular_file {

int refusal(mode_t mode) {
    if (S_ISREG(mode)) return 0;
    return S_ISDIR(mode) ? EISDIR : kNotRegular;
}

int refusalAt(const std::string& hostPath) {
    struct stat st {};
    return ::stat(hostPath.c_str(), &st) == 0 ? refusal(st.st_mode) : 0;
}

int open(const std::string& hostPath, int flags, mode_t mode) {
    // Asked first, so that a device is never opened at all: an open alone can act on one.
    if (const int refused = refusalAt(hostPath)) {
        errno = refused;
        return -1;
    }
    struct stat st {};
    // Non-blocking for whatever took the file's place since: a FIFO then fails or opens at once.
    const int fd = ::open(hostPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    const int error = ::fstat(fd, &st) != 0 ? errno : refusal(st.st_mode);
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

bool readAll(const std::string& hostPath, std::string& text) {
    const int fd = open(hostPath, O_RDONLY);
    if (fd < 0) return false;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return n == 0;
}

const char* errorText(int error) {
    return error == kNotRegular ? "Not a regular file" : std::strerror(error);
}

} // namespace regular_file
