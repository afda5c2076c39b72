// The real executable on its own X server against the simulated meter: the operator starts a
// recording with a click, then the system sends SIGTERM. Waits on real time, a few seconds.
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Polls `done` until it holds or `seconds` have passed.
template <typename Done> bool within(double seconds, Done done) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A child process; `fds` maps the child's descriptors to the parent's. Killed when still there.
class Child {
public:
    Child(std::vector<std::string> args, const std::vector<std::string>& env,
          const std::vector<std::pair<int, int>>& fds = {}) {
        std::vector<std::string> vars(env);
        for (char** e = environ; *e != nullptr; ++e) vars.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (auto& a : args) argv.push_back(a.data());
        for (auto& v : vars) envp.push_back(v.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (const auto& [child, parent] : fds)
            posix_spawn_file_actions_adddup2(&actions, parent, child);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, &status_, WNOHANG) != pid_) return true;
        pid_ = -1;
        return false;
    }
    // The wait status once it has ended within `seconds`, else -1.
    int ended(double seconds) {
        return within(seconds, [this] { return !running(); }) ? status_ : -1;
    }

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() {
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    std::string drain() {
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        std::string out;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
        return out;
    }
    // Fills the pipe, so that the next write of the other side waits.
    void fill() {
        const int flags = fcntl(fds[1], F_GETFL);
        fcntl(fds[1], F_SETFL, flags | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (write(fds[1], block.data(), block.size()) > 0) {}
        while (write(fds[1], "x", 1) > 0) {}
        fcntl(fds[1], F_SETFL, flags);
    }
};

// The first top-level window of that title that is shown.
Window findWindow(Display* d, const char* title) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    Window found = 0;
    XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
    for (unsigned int i = 0; i < n && found == 0; ++i) {
        XWindowAttributes a{};
        char* name = nullptr;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
            XFetchName(d, children[i], &name) && name != nullptr)
            found = std::string(name) == title ? children[i] : 0;
        if (name != nullptr) XFree(name);
    }
    if (children != nullptr) XFree(children);
    return found;
}

class SignalDuringRecording : public ::testing::Test {
protected:
    fs::path root = testing_support::makeTempDir("qv-signal");
    fs::path docs = root / "docs";
    fs::path settings = root / "data/qv538-monitor/drive_c/QV538_SET/QV538set.cfg";
    fs::path simLog = root / "sim.log";
    std::unique_ptr<Child> xvfb, sim, monitor;
    Pipe err;
    std::string display;
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);

    void SetUp() override {
        fs::create_directories(docs);
        fs::create_directories(root / "config/qv538-monitor");
        fs::create_directories(root / "runtime");
        fs::permissions(root / "runtime", fs::perms::owner_all);
        startXvfb();
        sim = std::make_unique<Child>(
            std::vector<std::string>{METER_SIM, "--on", "--link", (root / "tty").string(), "--log",
                                     simLog.string()},
            std::vector<std::string>{}, std::vector<std::pair<int, int>>{{1, devNull}});
        ASSERT_TRUE(within(5, [&] { return fs::exists(root / "tty"); }));
        std::ofstream(root / "config/qv538-monitor/registry.reg")
            << "REGEDIT4\n\n"
               "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60&Mi_00"
               "\\0001_00\\Device Parameters]\n\"PortName\"=\""
            << (root / "tty").string()
            << "\"\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer"
               "\\Shell Folders]\n\"Personal\"=\""
            << docs.string() << "\"\n";
    }
    void TearDown() override {
        monitor.reset();
        sim.reset();
        xvfb.reset();
        close(devNull);
        fs::remove_all(root);
    }

    void startXvfb() {
        Pipe number;
        xvfb = std::make_unique<Child>(
            std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                                     "1280x1024x24", "-nolisten", "tcp"},
            std::vector<std::string>{},
            std::vector<std::pair<int, int>>{{3, number.fds[1]}, {1, devNull}, {2, devNull}});
        std::string text;
        ASSERT_TRUE(within(10, [&] {
            text += number.drain();
            return text.find('\n') != std::string::npos;
        }));
        display = std::string(":").append(text, 0, text.find('\n'));
    }

    void startMonitor() {
        monitor = std::make_unique<Child>(
            std::vector<std::string>{QV_MONITOR_EXE},
            std::vector<std::string>{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "LC_ALL=C",
                                     "HOME=" + root.string(),
                                     "XDG_CONFIG_HOME=" + (root / "config").string(),
                                     "XDG_DATA_HOME=" + (root / "data").string(),
                                     "XDG_STATE_HOME=" + (root / "state").string(),
                                     "XDG_RUNTIME_DIR=" + (root / "runtime").string()},
            std::vector<std::pair<int, int>>{{2, err.fds[1]}});
    }

    // The operator clicks the record button of the window in size S, where the panel description
    // puts it: left 410, top 261, 100 by 65.
    void clickRecord() {
        Display* d = XOpenDisplay(display.c_str());
        ASSERT_NE(d, nullptr);
        Window w = 0;
        ASSERT_TRUE(within(15, [&] { return (w = findWindow(d, "QV-538max")) != 0; }));
        // Settings are loaded before the window is shown; the close replaces the file.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 460, 293, &x, &y, &child);
        XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XFlush(d);
        XCloseDisplay(d);
    }

    ino_t settingsInode() const {
        struct stat st {};
        return stat(settings.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // Up to the running recording: its START toggle heard by the meter, two record cycles of 1 s.
    void recordAWhile() {
        startMonitor();
        clickRecord();
        ASSERT_TRUE(within(5, [&] { return count(readAll(simLog), "cmd C5") == 1; }))
            << readAll(simLog);
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        ASSERT_TRUE(monitor->running());
    }
};

struct Signal {
    const char* name;
    int number;
};
const Signal kCloseSignals[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
void PrintTo(const Signal& s, std::ostream* os) {
    *os << s.name;
}

class SignalEndsRecording : public SignalDuringRecording,
                            public ::testing::WithParamInterface<Signal> {};

TEST_P(SignalEndsRecording, TheRecordingIsWrittenTheMeterGetsItsPowerOffAndSettingsAreSaved) {
    recordAWhile();
    const ino_t before = settingsInode();
    ASSERT_NE(before, 0u);
    kill(monitor->pid(), GetParam().number);
    const int status = monitor->ended(10);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string stderrText = err.drain();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(stderrText, m, std::regex("Recording saved as (.*)\n")))
        << stderrText;
    const fs::path written = m[1].str();
    EXPECT_EQ(written.parent_path(), docs);
    EXPECT_TRUE(
        std::regex_match(written.filename().string(), std::regex(R"(R\d{6}-\d{4}-\d{2}\.csv)")));
    const auto l = lines(written);
    ASSERT_GE(l.size(), 16u) << readAll(written);
    EXPECT_EQ(l[0], "QV-538max Tesla Meter measured data file,");
    EXPECT_EQ(l[6], "Data Counts:," + std::to_string(l.size() - 14) + ",");
    EXPECT_EQ(l[14].substr(0, 4), " 1, ");

    EXPECT_EQ(count(readAll(simLog), "cmd C5"), 2) << readAll(simLog);
    EXPECT_NE(settingsInode(), before) << "the settings were not saved";
}

INSTANTIATE_TEST_SUITE_P(Each, SignalEndsRecording, ::testing::ValuesIn(kCloseSignals),
                         testing_support::CaseName());

// The close waits on a full stderr after the file: a second signal ends the program there.
TEST_F(SignalDuringRecording, ASecondSignalEndsTheProgramAtOnce) {
    recordAWhile();
    const ino_t before = settingsInode();
    err.fill();
    kill(monitor->pid(), SIGTERM);
    ASSERT_TRUE(within(5, [&] { return !fs::is_empty(docs); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(monitor->running()) << "the first signal ended it";
    kill(monitor->pid(), SIGTERM);
    const int status = monitor->ended(5);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(count(readAll(simLog), "cmd C5"), 1);
    EXPECT_EQ(settingsInode(), before);
}

// A callback holds up the event loop, so it never reads the first signal's note: the second
// signal ends the program all the same, at once, by that signal.
class HeldUpLoop : public ::testing::TestWithParam<Signal> {};

TEST_P(HeldUpLoop, ASecondSignalEndsTheProgramWithinASecond) {
    const int signal = GetParam().number;
    Pipe in, out;
    Child child({BLOCKED_LOOP}, {}, {{0, in.fds[0]}, {1, out.fds[1]}});
    std::string said;
    ASSERT_TRUE(within(10, [&] {
        said += out.drain();
        return said == "held up\n";
    })) << said;
    kill(child.pid(), signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(child.running()) << "the first signal ended it";
    kill(child.pid(), signal);
    const int status = child.ended(1.0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
}

INSTANTIATE_TEST_SUITE_P(Each, HeldUpLoop, ::testing::ValuesIn(kCloseSignals),
                         testing_support::CaseName());

} // namespace
