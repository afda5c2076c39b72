// A Unix socket bound at a path while the object lives: a socket standing where a file is
// expected. Its entry stays after the close, as the system leaves it.
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing_support {

class BoundSocket {
public:
    // Throws when nothing can be bound there: a name cut to fit would be another path.
    explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd_ < 0 || path.size() >= sizeof address.sun_path) fail(path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) fail(path);
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

private:
    [[noreturn]] void fail(const std::string& path) {
        if (fd_ >= 0) ::close(fd_);
        throw std::runtime_error("no socket bound at " + path);
    }

    int fd_;
};

} // namespace testing_support
