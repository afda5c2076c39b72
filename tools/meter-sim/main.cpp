// The simulator's pseudo-terminal and its loop: frames out every period, command frames in.
#include "tools/meter-sim/frames.h"
#include "tools/meter-sim/meter.h"
#include "tools/meter-sim/options.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <random>
#include <span>
#include <string>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Written only by the signal handler and read by the run loop on each pass; volatile sig_atomic_t
// is the type a handler may write.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

// Raw on the slave side, so nothing is echoed back or held for a line end. On Linux the
// master's termios calls act on the slave.
int openMaster(std::string& slave) {
    // Non-blocking, so the read loop in hear() ends once the terminal is drained, and writes into
    // a full buffer fail instead of stalling the loop.
    const int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios t{};
    // grantpt and unlockpt must succeed before any program can open the slave side.
    if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0 || tcgetattr(fd, &t) != 0) return -1;
    cfmakeraw(&t);
    cfsetispeed(&t, B19200);
    cfsetospeed(&t, B19200);
    if (tcsetattr(fd, TCSANOW, &t) != 0) return -1;
    // ptsname's result is copied into slave, the path printed for the program under test.
    slave = ptsname(fd);
    return fd;
}

// Only a symbolic link is replaced; anything else at PATH is someone's file.
bool makeLink(const std::string& path, const std::string& target) {
    struct stat st {};
    // lstat looks at the link itself, not at its target; when nothing is at path, symlink goes
    // ahead.
    if (lstat(path.c_str(), &st) == 0 && (!S_ISLNK(st.st_mode) || unlink(path.c_str()) != 0)) {
        return false;
    }
    return symlink(target.c_str(), path.c_str()) == 0;
}

std::string hex(std::initializer_list<uint8_t> bytes) {
    std::string s;
    char buf[4];
    for (const uint8_t b : bytes) {
        // Four bytes fit a space, two digits and the terminator. Only the first byte goes without
        // a leading space, so the bytes 02, C6, 37 read as 02 C6 37.
        std::snprintf(buf, sizeof buf, s.empty() ? "%02X" : " %02X", b);
        s += buf;
    }
    return s;
}

class Simulator {
public:
    Simulator(const sim::Options& o, int master, std::ostream& log)
        : o_(o), meter_(o.meter), master_(master), log_(log) {}

    int run();

private:
    // o_ is a reference, so the options must outlive the simulator, as they do in main.
    const sim::Options& o_;
    sim::Meter meter_;
    int master_;
    std::ostream& log_;
    sim::CommandParser parser_;
    // A fixed seed makes the garbage the same on every run.
    std::mt19937 random_{538};
    Clock::time_point start_ = Clock::now();
    bool hungUp_ = false; // no one has the slave open: poll would report it without end

    double now() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
    // silent stops all output; silentAfter stops it for good once that many seconds have passed.
    bool sending() const { return !o_.silent && !(o_.silentAfter && now() >= *o_.silentAfter); }
    // Bytes nobody reads fill the terminal's buffer; then they are dropped, as on a dead line.
    void send(std::span<const uint8_t> bytes) const {
        if (sending()) (void)!::write(master_, bytes.data(), bytes.size());
    }
    void sendPeriod();
    void sendGarbage();
    void hear();
};

void Simulator::sendGarbage() {
    // Junk bytes start at 0x03, so none of them is the start byte 0x02.
    std::uniform_int_distribution<int> count(1, 4), byte(0x03, 0xFF);
    std::vector<uint8_t> junk(static_cast<size_t>(count(random_)));
    for (uint8_t& b : junk) b = static_cast<uint8_t>(byte(random_));
    send(junk);
    auto bad = sim::statusFrame(meter_.status(now()), 0);
    // Flipping bits of the checksum byte makes a status frame that the reader must reject.
    bad[4] ^= 0x55;
    send(bad);
}

void Simulator::sendPeriod() {
    // The garbage goes out ahead of the period's good status frame.
    if (o_.garbage) sendGarbage();
    const double t = now();
    send(sim::statusFrame(meter_.status(t), meter_.error(t)));
    // While the meter is not ready, only the status frame goes out.
    if (!meter_.ready(t)) return;
    for (int i = 0; i < o_.burst; ++i) {
        // measure can change the meter's peak and frame kind, so each frame of the burst is
        // measured anew.
        const sim::Measurement m = meter_.measure(t);
        send(sim::measureFrame(m.type, m.value, m.peak));
    }
}

void Simulator::hear() {
    uint8_t buf[256];
    ssize_t n = 0;
    // The loop stops when read returns 0 or fails, which on this non-blocking descriptor includes
    // EAGAIN once the buffer is empty.
    while ((n = ::read(master_, buf, sizeof buf)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            const sim::Heard h = parser_.feed(buf[i]);
            if (h.kind == sim::Heard::BadChecksum) {
                log_ << "bad checksum " << hex({sim::kStx, h.code, h.sum}) << std::endl;
            } else if (h.kind == sim::Heard::Command) {
                log_ << "cmd " << hex({h.code}) << " " << sim::commandName(h.code) << std::endl;
                const double t = now();
                // Only a poll makes command return true, and the answer to it is an extra status
                // frame.
                if (meter_.command(h.code, t))
                    send(sim::statusFrame(meter_.status(t), meter_.error(t)));
            }
        }
    }
    // EIO: the last program that had the slave open has closed it.
    if (n < 0 && errno == EIO) hungUp_ = true;
}

int Simulator::run() {
    // The period, given in seconds as a double, converted to clock ticks.
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o_.period));
    Clock::time_point next = start_;
    sigset_t open{};
    sigemptyset(&open);
    while (g_stop == 0) {
        if (o_.unplugAfter && now() >= *o_.unplugAfter) break;
        if (Clock::now() >= next) {
            sendPeriod();
            // After an overrun, next moves to now rather than to a time already past, so late
            // periods are not made up in a rush. A loop 2 s late at a 0.5 s period sends one
            // period, not four.
            next = std::max(next + period, Clock::now());
            hungUp_ = false; // look again: someone may have opened the device meanwhile
        }
        auto wait = next - Clock::now();
        // With an unplug time set, the wait ends no later than that time, so the loop breaks on
        // it.
        if (o_.unplugAfter) {
            wait = std::min(wait, std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(*o_.unplugAfter - now())));
        }
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::max(wait, Clock::duration::zero()));
        // A negative wait becomes zero, so ppoll returns at once; a wait of 1.25 s becomes 1 s and
        // 250000000 ns.
        const timespec ts{static_cast<time_t>(ns.count() / 1000000000), ns.count() % 1000000000};
        pollfd p{master_, POLLIN, 0};
        // The stop signals are blocked except inside ppoll, so none slips in between.
        const int ready = ppoll(&p, hungUp_ ? 0 : 1, &ts, &open);
        if (ready > 0 && (p.revents & POLLIN) != 0) hear();
        // An event without POLLIN, such as a hang-up, stops the watching until the next period.
        if (ready > 0 && (p.revents & POLLIN) == 0) hungUp_ = true;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    std::string error;
    const std::optional<sim::Options> options =
        sim::parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "meter-sim: " << error << " (see --help)\n";
        return 2;
    }
    if (options->help) {
        std::cout << sim::kUsage;
        return 0;
    }

    sigset_t stops{};
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // Blocked for the whole run and unblocked only inside ppoll, so a signal that arrives before
    // the wait is held until ppoll and then ends it.
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    std::string slave;
    const int master = openMaster(slave);
    if (master < 0) {
        std::cerr << "meter-sim: cannot open a pseudo-terminal: " << std::strerror(errno) << "\n";
        return 1;
    }
    if (!options->link.empty() && !makeLink(options->link, slave)) {
        std::cerr << "meter-sim: cannot make the link " << options->link << "\n";
        return 1;
    }
    std::ofstream file;
    if (!options->log.empty()) {
        // Opened for appending, so the logs of several runs pile up in one file.
        file.open(options->log, std::ios::app);
        if (!file) {
            std::cerr << "meter-sim: cannot write the log " << options->log << "\n";
            return 1;
        }
    }
    // The slave's path goes to standard output for whoever starts the simulator; endl flushes it
    // at once.
    std::cout << slave << std::endl;

    // Without a log file, commands and bad checksums go to standard error.
    const int code = Simulator(*options, master, file.is_open() ? file : std::cerr).run();
    ::close(master);
    // run also returns after a stop signal, so the link is removed then too.
    if (!options->link.empty()) unlink(options->link.c_str());
    return code;
}
