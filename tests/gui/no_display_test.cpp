// The executable without a usable display: one line that names the display, and a failure
// status, before any of the system's start-up runs.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A display number with no X server behind it, neither as a socket file nor as an abstract one.
std::string freeDisplay() {
    std::ifstream in("/proc/net/unix");
    const std::string sockets((std::istreambuf_iterator<char>(in)), {});
    for (int n = 900 + getpid() % 50;; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        struct stat st {};
        if (stat(socket.c_str(), &st) != 0 && sockets.find(socket) == std::string::npos)
            return std::string(":").append(std::to_string(n));
    }
}

struct Ended {
    int status = -1;
    std::string err;
};

bool setBy(const std::vector<std::string>& env, const char* var) {
    for (const auto& e : env)
        if (std::strncmp(var, e.c_str(), e.find('=') + 1) == 0) return true;
    return false;
}

// Runs the executable with `env` in place of those variables of the test's own environment;
// what it wrote to stderr. A process that does not end within 10 s is killed (and fails).
Ended runMonitor(const std::vector<std::string>& env) {
    std::vector<std::string> vars(env);
    for (char** e = environ; *e != nullptr; ++e)
        if (!setBy(env, *e)) vars.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char exe[] = QV_MONITOR_EXE;
    char* argv[] = {exe, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    Ended run;
    if (spawned != 0) return run;
    pollfd p{pipeFds[0], POLLIN, 0};
    char buf[512];
    while (poll(&p, 1, 10000) > 0) {
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) break;
        run.err.append(buf, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    kill(pid, SIGKILL); // gone already, unless it hung
    waitpid(pid, &run.status, 0);
    return run;
}

TEST(NoDisplay, OneLineNamesTheDisplayAndTheStatusIsAFailure) {
    const std::string display = freeDisplay();
    const Ended run = runMonitor({"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"});
    ASSERT_TRUE(WIFEXITED(run.status)) << "ended by a signal: " << run.err;
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_EQ(run.err, "qv538-monitor: cannot open display \"" + display + "\"\n");
}

} // namespace
