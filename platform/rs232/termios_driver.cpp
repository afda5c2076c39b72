// The serial port on a POSIX terminal device. The descriptor stays non-blocking: every wait is a
// poll() bounded by the port time-out, so neither a read nor a write can hang the UI thread.
// A read takes all that is waiting in one call, and the byte reads are served from that block: a
// call per byte cost more than the rest of a tick.
#include "platform/rs232/rs232.h"
#include "platform/rs232/serial_driver.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace rs232 {

namespace {

using Clock = std::chrono::steady_clock;

bool speedOf(long baud, speed_t& speed) {
    static constexpr struct {
        long baud;
        speed_t speed;
    } kRates[] = {{1200, B1200},   {2400, B2400},   {4800, B4800},   {9600, B9600},
                  {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
    for (const auto& r : kRates) {
        if (r.baud == baud) {
            speed = r.speed;
            return true;
        }
    }
    return false;
}

bool configure(int fd, speed_t speed) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return cfsetispeed(&t, speed) == 0 && cfsetospeed(&t, speed) == 0 &&
           tcsetattr(fd, TCSANOW, &t) == 0;
}

class TermiosPort : public Port {
public:
    explicit TermiosPort(int fd) : fd_(fd) {}
    // Don't retry close on EINTR: the descriptor is gone either way and may already be reused.
    ~TermiosPort() override { ::close(fd_); }

    int setTimeout(double seconds) override {
        if (!(seconds >= 0)) return RS_BAD_ARGUMENT;
        timeout_ =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        return 0;
    }
    int setXonXoff(bool on) override {
        return changeFlags([on](termios& t) {
            t.c_iflag = on ? (t.c_iflag | IXON | IXOFF) : (t.c_iflag & ~tcflag_t(IXON | IXOFF));
        });
    }
    int setCts(bool on) override {
        return changeFlags(
            [on](termios& t) { t.c_cflag = on ? (t.c_cflag | CRTSCTS) : (t.c_cflag & ~CRTSCTS); });
    }
    int flushInput() override {
        next_ = end_ = 0;
        return tcflush(fd_, TCIFLUSH) == 0 ? 0 : RS_IO_ERROR;
    }
    int flushOutput() override { return tcflush(fd_, TCOFLUSH) == 0 ? 0 : RS_IO_ERROR; }
    int write(std::span<const uint8_t> bytes) override;
    int readByte() override;
    int inputLength() override;

private:
    int fd_;
    Clock::duration timeout_ = std::chrono::seconds(1);
    // Bytes taken from the device and not yet read, [next_, end_). The caller still counts them
    // as queued, so they stay in GetInQLen and go with a flush. The size of the kernel's tty
    // buffer: one read empties it.
    std::array<uint8_t, 4096> block_{};
    size_t next_ = 0;
    size_t end_ = 0;

    template <typename Change> int changeFlags(Change change) {
        termios t{};
        if (tcgetattr(fd_, &t) != 0) return RS_IO_ERROR;
        change(t);
        return tcsetattr(fd_, TCSANOW, &t) == 0 ? 0 : RS_IO_ERROR;
    }
    // Waits for `events` until `deadline`: 1 ready, 0 timed out, or a negative error. A hung-up
    // or failed device is an error, so the caller never spins on it.
    int wait(short events, Clock::time_point deadline) const;
};

int TermiosPort::wait(short events, Clock::time_point deadline) const {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{fd_, events, 0};
        const int n = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return RS_IO_ERROR;
        if (n == 0) return 0;
        if ((p.revents & events) != 0) return 1;
        return RS_IO_ERROR; // POLLHUP, POLLERR or POLLNVAL alone
    }
}

int TermiosPort::readByte() {
    if (next_ < end_) return block_[next_++];
    const Clock::time_point deadline = Clock::now() + timeout_;
    for (;;) {
        const int ready = wait(POLLIN, deadline);
        if (ready == 0) return RS_TIMEOUT;
        if (ready < 0) return ready;
        const ssize_t n = ::read(fd_, block_.data(), block_.size());
        if (n > 0) {
            next_ = 1;
            end_ = static_cast<size_t>(n);
            return block_[0];
        }
        // End of file is a hang-up, as EIO is; only "nothing there after all" waits on.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) return RS_IO_ERROR;
    }
}

int TermiosPort::write(std::span<const uint8_t> bytes) {
    const Clock::time_point deadline = Clock::now() + timeout_;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return RS_IO_ERROR;
        const int ready = wait(POLLOUT, deadline);
        if (ready < 0) return ready;
        if (ready == 0) return done > 0 ? static_cast<int>(done) : RS_TIMEOUT;
    }
    return static_cast<int>(done);
}

int TermiosPort::inputLength() {
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) return RS_IO_ERROR;
    n += static_cast<int>(end_ - next_);
    if (n > 0) return n;
    // Some devices still answer FIONREAD after a hang-up; the link must hear of it all the same.
    pollfd p{fd_, 0, 0};
    if (::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return RS_IO_ERROR;
    return 0;
}

// The meter speaks 8N1 only; other framings are refused rather than quietly ignored.
bool supported(const LineSettings& line, speed_t& speed) {
    return line.parity == 0 && line.dataBits == 8 && line.stopBits == 1 &&
           speedOf(line.baud, speed);
}

class TermiosDriver : public Driver {
public:
    explicit TermiosDriver(std::ostream& messages) : messages_(messages) {}

    std::unique_ptr<Port> open(const std::string& device, const LineSettings& line,
                               int& error) override {
        speed_t speed = 0;
        if (!supported(line, speed)) {
            error = RS_BAD_ARGUMENT;
            return nullptr;
        }
        // Non-blocking, so a port whose modem lines are down does not hold up the open.
        const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0 || !configure(fd, speed)) {
            // The popup cannot tell a missing permission from a loose cable; this line can.
            messages_ << openFailureLine(device, fd >= 0, errno) << '\n';
            if (fd >= 0) ::close(fd);
            error = RS_OPEN_FAILED;
            return nullptr;
        }
        error = 0;
        return std::make_unique<TermiosPort>(fd);
    }

private:
    std::ostream& messages_;
};

} // namespace

Driver& termiosDriver() {
    static TermiosDriver driver(std::cerr);
    return driver;
}

std::unique_ptr<Driver> makeTermiosDriver(std::ostream& messages) {
    return std::make_unique<TermiosDriver>(messages);
}

std::string openFailureLine(const std::string& device, bool opened, int err) {
    std::string line = "qv538-monitor: ";
    line += opened ? "cannot set up " + device + " as the meter's port: "
                   : "cannot open the meter's port " + device + ": ";
    line += std::strerror(err);
    if (err == EACCES || err == EPERM) line += " (is the user in the dialout group?)";
    return line;
}

} // namespace rs232
