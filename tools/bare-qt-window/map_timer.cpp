// Times a program from its start to its first top-level window being mapped, watching from
// outside through the X server, so the programs measured carry no measuring code of their own.
//   usage: map-timer PROGRAM [ARGS...]
// Prints "pid <child> mapped <ms> cpu <ms>" once the window is mapped: the wall time, and the
// processor time its threads had used by then, which a busy machine inflates far less. Then it
// waits for the program and returns its exit status; a program that ends before any map gives "pid
// <child> never mapped" and status 1. A signal that would end map-timer is passed on to the
// program, so ending the timer of a window that never shows ends the program too, and map-timer
// still reports its end and waits for it.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The program, for the signal handler.
volatile std::sig_atomic_t g_child = 0;

void passOn(int signal) {
    kill(static_cast<pid_t>(g_child), signal);
}

void passOnEndingSignals(pid_t child) {
    g_child = child;
    struct sigaction action {};
    action.sa_handler = passOn;
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Waits for a map of a direct child of the root: a top-level window. Gives up when the program
// has ended, polling its state between events so a crash before the map does not hang the tool.
bool waitForMap(Display* display, pid_t child) {
    const int fd = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) return true;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) return false;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 10000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
}

// The first field of each thread's schedstat is its time on a processor, in nanoseconds.
double cpuMs(pid_t child) {
    double ns = 0;
    std::error_code ec;
    const std::string tasks = "/proc/" + std::to_string(child) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        double onCpu = 0;
        if (in >> onCpu) ns += onCpu;
    }
    return ns / 1e6;
}

int exitStatus(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map-timer PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "map-timer: cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 2;
    }
    // Selected before the fork, so no map can slip by.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 2;
    }
    passOnEndingSignals(child);
    if (!waitForMap(display, child)) {
        std::printf("pid %d never mapped\n", static_cast<int>(child));
        return 1;
    }
    const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("pid %d mapped %.1f cpu %.1f\n", static_cast<int>(child), ms, cpuMs(child));
    std::fflush(stdout);
    XCloseDisplay(display);
    return exitStatus(child);
}
