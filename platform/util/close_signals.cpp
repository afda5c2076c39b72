#include "platform/util/close_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace close_signals {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_writeEnd = -1;

void noteSignal(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a note; nothing is lost.
    [[maybe_unused]] const ssize_t n = write(g_writeEnd, &byte, 1);
    errno = saved;
}

void setAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int s : kSignals) sigaction(s, &action, nullptr);
}

} // namespace

int install() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
    g_writeEnd = ends[1];
    setAction(noteSignal);
    return ends[0];
}

bool take(int readEnd) {
    char bytes[16];
    bool noted = false;
    while (read(readEnd, bytes, sizeof bytes) > 0) noted = true;
    return noted;
}

void restoreDefaults() {
    setAction(SIG_DFL);
}

} // namespace close_signals
