#include "platform/util/close_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace close_signals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_writeEnd = -1;
std::atomic<int> g_noted{0};
static_assert(std::atomic<int>::is_always_lock_free, "a lock in a signal handler could deadlock");

void setAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    // One handler at a time: the three share the count.
    sigemptyset(&action.sa_mask);
    for (const int s : kSignals) sigaddset(&action.sa_mask, s);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// The count lives here, not in the event loop: a loop held up by a callback never reads the pipe,
// and the second signal must end the program all the same.
void noteSignal(int signal) {
    if (g_noted.fetch_add(1) > 0) {
        // Pending until this handler returns, then the default action ends the process by it.
        setAction(signal, SIG_DFL);
        raise(signal);
        return;
    }
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = write(g_writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

int install() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    g_writeEnd = ends[1];
    for (const int s : kSignals) setAction(s, noteSignal);
    return ends[0];
}

bool take(int readEnd) {
    char bytes[16];
    bool noted = false;
    while (read(readEnd, bytes, sizeof bytes) > 0) noted = true;
    return noted;
}

} // namespace close_signals
