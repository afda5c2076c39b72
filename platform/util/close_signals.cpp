#include "platform/util/close_signals.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace close_signals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Long enough for signals that several senders give for one reason, short against a close that
// is held up.
constexpr std::int64_t kSameRequestNs = 2'000'000'000;
int g_writeEnd = -1;
// Here, not in the event loop: a loop held up by a callback never reads the pipe, and a late
// signal must end the program all the same.
Burst g_burst;

void setAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // One handler at a time on a thread.
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals) sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

bool ignored(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

std::int64_t monotonicNow() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void noteSignal(int signal) {
    const int saved = errno;
    switch (g_burst.note(monotonicNow())) {
    case Arrival::First: {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = write(g_writeEnd, &byte, 1);
        break;
    }
    case Arrival::SameRequest:
        break;
    case Arrival::Late:
        // Pending until this handler returns, then the default action ends the process by it.
        setAction(signal, SIG_DFL);
        raise(signal);
        break;
    }
    errno = saved;
}

} // namespace

Arrival Burst::note(std::int64_t now) {
    std::int64_t first = 0;
    if (first_.compare_exchange_strong(first, now)) return Arrival::First;
    return now - first < kSameRequestNs ? Arrival::SameRequest : Arrival::Late;
}

int install() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    g_writeEnd = ends[1];
    for (const int s : kSignals)
        if (!ignored(s)) setAction(s, noteSignal);
    return ends[0];
}

bool take(int readEnd) {
    char bytes[16];
    bool noted = false;
    while (read(readEnd, bytes, sizeof bytes) > 0) noted = true;
    return noted;
}

} // namespace close_signals
