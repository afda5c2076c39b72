// The real executable on its own X server against the simulated meter: the operator starts a
// recording with a click, then the system sends close signals. Waits on real time, a few seconds.
#include "tests/support/case_name.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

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
// It starts with the close signals at their default action, however the test was started (a
// shell's background job ignores SIGINT).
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
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t closeSignals;
        sigemptyset(&closeSignals);
        for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&closeSignals, s);
        posix_spawnattr_setsigdefault(&attributes, &closeSignals);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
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

    // `before` comes ahead of the executable on the command line, as `nohup` would.
    void startMonitor(std::vector<std::string> before) {
        before.emplace_back(QV_MONITOR_EXE);
        monitor = std::make_unique<Child>(
            before,
            std::vector<std::string>{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "LC_ALL=C",
                                     "HOME=" + root.string(),
                                     "XDG_CONFIG_HOME=" + (root / "config").string(),
                                     "XDG_DATA_HOME=" + (root / "data").string(),
                                     "XDG_STATE_HOME=" + (root / "state").string(),
                                     "XDG_RUNTIME_DIR=" + (root / "runtime").string()},
            std::vector<std::pair<int, int>>{{1, devNull}, {2, err.fds[1]}});
    }

    // The operator acts on the window in size S once it shows and the settings are loaded.
    template <typename Acts> void operateWindow(Acts acts) {
        Display* d = XOpenDisplay(display.c_str());
        ASSERT_NE(d, nullptr);
        Window w = 0;
        ASSERT_TRUE(within(15, [&] { return (w = findWindow(d, "QV-538max")) != 0; }));
        // Settings are loaded before the window is shown; the close replaces the file.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        acts(d, w);
        XSync(d, False);
        XCloseDisplay(d);
    }
    // A left click at (x, y) of the panel description at size S.
    static void click(Display* d, Window w, int x, int y) {
        Window child = 0;
        XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &x, &y, &child);
        XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
    }
    static void tap(Display* d, KeySym sym) {
        const KeyCode code = XKeysymToKeycode(d, sym);
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
    }
    // The record button: left 410, top 261, 100 by 65.
    void clickRecord() {
        operateWindow([](Display* d, Window w) { click(d, w, 460, 293); });
    }

    ino_t settingsInode() const {
        struct stat st {};
        return stat(settings.c_str(), &st) == 0 ? st.st_ino : 0;
    }

    // Up to the running recording: its START toggle heard by the meter, two record cycles of 1 s.
    void recordAWhile(const std::vector<std::string>& before = {}) {
        startMonitor(before);
        clickRecord();
        ASSERT_TRUE(within(5, [&] { return count(readAll(simLog), "cmd C5") == 1; }))
            << readAll(simLog);
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        ASSERT_TRUE(monitor->running());
    }

    // The program has closed: stderr names the data file, which holds every row stored, numbered
    // from 1, and is the only file in the documents folder (no temporary one left beside it).
    void expectRecordingKept() {
        const std::string stderrText = err.drain();
        std::smatch m;
        ASSERT_TRUE(std::regex_search(stderrText, m, std::regex("Recording saved as (.*)\n")))
            << stderrText;
        const fs::path written = m[1].str();
        EXPECT_EQ(written.parent_path(), docs);
        EXPECT_TRUE(std::regex_match(written.filename().string(),
                                     std::regex(R"(R\d{6}-\d{4}-\d{2}\.csv)")));
        EXPECT_EQ(std::distance(fs::directory_iterator(docs), fs::directory_iterator()), 1);
        const auto l = lines(written);
        ASSERT_GE(l.size(), 16u) << readAll(written);
        EXPECT_EQ(l[0], "QV-538max Tesla Meter measured data file,");
        EXPECT_EQ(l[6], "Data Counts:," + std::to_string(l.size() - 14) + ",");
        for (std::size_t row = 14; row < l.size(); ++row)
            EXPECT_TRUE(
                std::regex_search(l[row], std::regex("^ *" + std::to_string(row - 13) + ", ")))
                << l[row];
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

// Close signals sent one after another, `gapMs` apart: what a shell's kill commands, a service
// manager's SIGTERM with the SIGHUP of the log-out, or a fast double Ctrl+C make.
struct Burst {
    const char* name;
    std::vector<int> signals;
    int gapMs;
};
const Burst kBursts[] = {
    {"SIGTERM", {SIGTERM}, 0},
    {"SIGINT", {SIGINT}, 0},
    {"SIGHUP", {SIGHUP}, 0},
    {"TermIntHupBackToBack", {SIGTERM, SIGINT, SIGHUP}, 0},
    {"TwoSigintsThreeMsApart", {SIGINT, SIGINT}, 3},
};
void PrintTo(const Burst& b, std::ostream* os) {
    *os << b.name;
}

class SignalEndsRecording : public SignalDuringRecording,
                            public ::testing::WithParamInterface<Burst> {};

TEST_P(SignalEndsRecording, TheRecordingIsWrittenTheMeterGetsItsPowerOffAndSettingsAreSaved) {
    recordAWhile();
    const ino_t before = settingsInode();
    ASSERT_NE(before, 0u);
    for (std::size_t i = 0; i < GetParam().signals.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().gapMs));
        kill(monitor->pid(), GetParam().signals[i]);
    }
    const int status = monitor->ended(10);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectRecordingKept();
    EXPECT_EQ(count(readAll(simLog), "cmd C5"), 2) << readAll(simLog);
    EXPECT_NE(settingsInode(), before) << "the settings were not saved";
}

INSTANTIATE_TEST_SUITE_P(Each, SignalEndsRecording, ::testing::ValuesIn(kBursts),
                         testing_support::CaseName());

// The close waits on a full stderr after the file: a signal within 2 s of the first is part of
// the same close, one 2.5 s after it ends the program there, by that signal.
TEST_F(SignalDuringRecording, ASignalTwoAndAHalfSecondsAfterTheFirstEndsTheProgramAtOnce) {
    recordAWhile();
    const ino_t before = settingsInode();
    err.fill();
    const auto first = Clock::now();
    kill(monitor->pid(), SIGTERM);
    ASSERT_TRUE(within(5, [&] { return !fs::is_empty(docs); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(monitor->pid(), SIGINT);
    std::this_thread::sleep_until(first + std::chrono::milliseconds(2400));
    ASSERT_TRUE(monitor->running()) << "a signal within 2 s ended it";
    std::this_thread::sleep_until(first + std::chrono::milliseconds(2500));
    kill(monitor->pid(), SIGTERM);
    const int status = monitor->ended(5);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(count(readAll(simLog), "cmd C5"), 1);
    EXPECT_EQ(settingsInode(), before);
}

// Every folder is full, as a full disk makes it: the rows are kept nowhere, stderr has said so,
// and the exit status tells whoever sent the signal.
TEST_F(SignalDuringRecording, WhenNoFolderTakesTheRowsTheExitStatusIsOne) {
    {
        const testing_support::FileSizeLimit full(64); // the settings file's 11 bytes fit
        startMonitor({});
    }
    clickRecord();
    ASSERT_TRUE(within(5, [&] { return count(readAll(simLog), "cmd C5") == 1; }))
        << readAll(simLog);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    kill(monitor->pid(), SIGTERM);
    const int status = monitor->ended(10);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string stderrText = err.drain();
    EXPECT_TRUE(std::regex_search(
        stderrText,
        std::regex(R"(Recording not saved: no folder could take R\d{6}-\d{4}-\d{2}\.csv\n$)")))
        << stderrText;
    EXPECT_EQ(stderrText.find("Recording saved as"), std::string::npos) << stderrText;
    EXPECT_TRUE(fs::is_empty(docs));
}

// Typed into the upper limit, no Enter, no focus-out: the close by the signal stores it.
TEST_F(SignalDuringRecording, TextTypedIntoALimitIsSavedAtASignal) {
    startMonitor({});
    operateWindow([](Display* d, Window w) {
        // The meter's first status frames make the limit entries operable.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        // The upper limit entry: left 277, top 468, 62 by 24; its edit field left of the arrows.
        click(d, w, 295, 480);
        const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
        XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
        tap(d, XK_a);
        XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
        tap(d, XK_1);
        tap(d, XK_5);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(readAll(settings), std::string(11, '\0')) << "nothing committed before the close";
    kill(monitor->pid(), SIGTERM);
    const int status = monitor->ended(10);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(readAll(settings), std::string("\0\0\0\0\0\0\0\0\x70\x41\0", 11)) << "15.0 above";
}

// Started under nohup, the program keeps the hang-up ignored: the recording goes on, and
// SIGTERM still closes the program with its file.
TEST_F(SignalDuringRecording, UnderNohupAHangUpLeavesItRecordingAndSigtermStillClosesIt) {
    recordAWhile({"/usr/bin/nohup"});
    kill(monitor->pid(), SIGHUP);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(monitor->running()) << "the hang-up ended it";
    EXPECT_TRUE(fs::is_empty(docs));
    kill(monitor->pid(), SIGTERM);
    const int status = monitor->ended(10);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectRecordingKept();
}

// What stands in the settings file's way at the close. The full disk is a file size limit here,
// which the monitor inherits.
struct SettingsCause {
    const char* name;
    void (*make)(const fs::path& settings);
    const char* reason;
    rlim_t fileLimit; // 0: none
};
const SettingsCause kSettingsCauses[] = {
    {"FileIsAFolder", [](const fs::path& f) { fs::create_directories(f); }, "Is a directory", 0},
    {"FileIsAFifo",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         mkfifo(f.c_str(), 0600);
     },
     "Not a regular file", 0},
    {"FolderIsAFile",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path().parent_path());
         std::ofstream(f.parent_path()) << "no folder";
     },
     "Not a directory", 0},
    {"ReadOnlyFile",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         std::ofstream(f) << std::string(11, '\1');
         fs::permissions(f, fs::perms::owner_read);
     },
     "Permission denied", 0},
    {"FullDisk",
     [](const fs::path& f) {
         fs::create_directories(f.parent_path());
         std::ofstream(f) << std::string(11, '\1');
     },
     "File too large", 5},
};
void PrintTo(const SettingsCause& c, std::ostream* os) {
    *os << c.name;
}

class SettingsAtSignal : public SignalDuringRecording,
                         public ::testing::WithParamInterface<SettingsCause> {
protected:
    // The file, or the file in the folder's place, as the close must leave it.
    std::string what() const {
        const fs::path at =
            fs::is_regular_file(settings.parent_path()) ? settings.parent_path() : settings;
        const auto type = fs::symlink_status(at).type();
        if (type == fs::file_type::regular) return readAll(at);
        return type == fs::file_type::directory ? "folder" : "other";
    }
    void start() {
        if (GetParam().fileLimit != 0) {
            const testing_support::FileSizeLimit full(GetParam().fileLimit);
            startMonitor({});
        } else {
            startMonitor({});
        }
        operateWindow([](Display*, Window) {});
    }
};

TEST_P(SettingsAtSignal, StderrSaysWhyAndTheExitStatusIsOne) {
    GetParam().make(settings);
    const std::string before = what();
    start();
    kill(monitor->pid(), SIGTERM);
    const int status = monitor->ended(10);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(err.drain(),
              "Settings not saved as " + settings.string() + ": " + GetParam().reason + "\n");
    EXPECT_EQ(what(), before);
}

INSTANTIATE_TEST_SUITE_P(By, SettingsAtSignal, ::testing::ValuesIn(kSettingsCauses),
                         testing_support::CaseName());

// The operator closes the window: the popup says why, once, and its OK ends the program as a
// close does.
TEST_F(SignalDuringRecording, AtTheWindowsCloseAPopupSaysTheSettingsWereNotSaved) {
    kSettingsCauses[3].make(settings); // read-only
    startMonitor({});
    Display* d = XOpenDisplay(display.c_str());
    ASSERT_NE(d, nullptr);
    Window w = 0, popup = 0;
    ASSERT_TRUE(within(15, [&] { return (w = findWindow(d, "QV-538max")) != 0; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &close);
    XSync(d, False);
    ASSERT_TRUE(within(10, [&] { return (popup = findWindow(d, "Settings not saved")) != 0; }));
    ASSERT_TRUE(monitor->running()) << "ended before the operator read the popup";
    XSetInputFocus(d, popup, RevertToParent, CurrentTime);
    tap(d, XK_Return);
    XSync(d, False);
    const int status = monitor->ended(10);
    XCloseDisplay(d);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(
        count(err.drain(), "Settings not saved as " + settings.string() + ": Permission denied\n"),
        1);
    EXPECT_EQ(readAll(settings), std::string(11, '\1'));
}

// A callback holds up the event loop, so it never reads the first signal's note: a signal 2.5 s
// after the first ends the program all the same, at once, by that signal.
class HeldUpLoop : public ::testing::TestWithParam<Signal> {};

TEST_P(HeldUpLoop, ASignalTwoAndAHalfSecondsAfterTheFirstEndsTheProgramWithinASecond) {
    const int signal = GetParam().number;
    Pipe in, out;
    Child child({BLOCKED_LOOP}, {}, {{0, in.fds[0]}, {1, out.fds[1]}});
    std::string said;
    ASSERT_TRUE(within(10, [&] {
        said += out.drain();
        return said == "held up\n";
    })) << said;
    kill(child.pid(), signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(child.running()) << "the first signal ended it";
    kill(child.pid(), signal);
    const int status = child.ended(1.0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
}

INSTANTIATE_TEST_SUITE_P(Each, HeldUpLoop, ::testing::ValuesIn(kCloseSignals),
                         testing_support::CaseName());

} // namespace
