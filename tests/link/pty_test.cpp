// The link over a real pseudo-terminal against the simulated meter, with the termios driver and
// the whole program running. The only test that waits on real time: 100 ms between ticks,
// bounded.
#include "panel/QV538_Monitor.h"
#include "platform/rs232/serial_driver.h"
#include "state/link_state.h"
#include "state/window_state.h"
#include "tests/support/system_fixture.h"
#include "window/startup.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Spawns QV_METER_SIM with its stdout on a pipe and reads the device name from the first line. On
// destruction it terminates and reaps the child, unless exitCode already reaped it.
class MeterSim {
public:
    // Starts the simulator; its first line on stdout names the device.
    explicit MeterSim(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, stdout becomes the pipe's write end and the read end is closed, so only
        // the parent reads.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), QV_METER_SIM);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, QV_METER_SIM, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops its write end so that a child that dies before writing a line gives end
        // of file instead of a wait.
        close(out[1]);
        device_ = firstLine(out[0]);
        close(out[0]);
    }
    ~MeterSim() {
        // reaped_ keeps the destructor from signalling or waiting on a pid that exitCode already
        // collected.
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& device() const { return device_; }
    // The simulator's exit code once it has ended by itself, within `seconds`; -1 otherwise.
    int exitCode(int seconds) {
        // There are seconds*10 checks, 100 ms apart, so exitCode(5) looks at most 50 times. The
        // loop gives up at once if the spawn failed and pid_ is -1.
        for (int i = 0; i < seconds * 10 && pid_ > 0; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                reaped_ = true;
                // A child ended by a signal, rather than by exiting, also gives -1.
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string device_;

    static std::string firstLine(int fd) {
        std::string line;
        char c = 0;
        pollfd p{fd, POLLIN, 0};
        while (poll(&p, 1, 5000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class OverPty : public testing_support::SystemFixture {
protected:
    // The pid in the name keeps concurrent test runs from sharing one simulator log.
    const std::filesystem::path simLog =
        std::filesystem::temp_directory_path() / ("qv538-pty-test-" + std::to_string(getpid()));
    void TearDown() override {
        // The fixture is torn down before the log file is removed.
        SystemFixture::TearDown();
        std::filesystem::remove(simLog);
    }
};

TEST_F(OverPty, PowerLoadingReadyAndUnplugReachTheWindow) {
    MeterSim sim(
        {"--period", "0.1", "--loading", "1.0", "--unplug-after", "4", "--log", simLog.string()});
    ASSERT_FALSE(sim.device().empty()) << "the simulator did not name its device";
    publishPort(sim.device());
    // The real termios driver lets the program open the pseudo-terminal that the simulator named.
    rs232::installDriver(&rs232::termiosDriver());

    bool pressed = false, sawLoading = false, sawReady = false;
    int ticks = 0;
    // The driver takes over the frontend's loop. It runs at most 150 ticks of 100 ms, and
    // fe.tick() returning false ends it early, which the test expects once the simulator unplugs.
    frontend.driver = [&](headless::Frontend& fe) {
        const int w = state::window.mWin;
        while (ticks < 150 && fe.tick()) {
            ++ticks;
            // A press within the send lock of the poll would be lost.
            if (!pressed && state::link.tx_safe_cnt == 0 &&
                fileText(simLog).find("cmd C6") != std::string::npos) {
                fe.commit(w, SW_POWER);
                pressed = true;
            }
            // Loading is taken to show as the load text in 0xE35633, with dashes or blanks as the
            // reading.
            if (textColor(TEXTMSG_LOAD) == 0xE35633 &&
                (text(TEXTMSG_CUR) == "-----" || text(TEXTMSG_CUR) == "     "))
                sawLoading = true;
            // Ready only counts after loading has been seen: a grey load text, Peak HOLD, mT, a
            // reading with a decimal point and an enabled MODE button.
            if (sawLoading && textColor(TEXTMSG_LOAD) == 0xB0B0B0 &&
                text(TEXTMSG_HOLD) == "Peak HOLD" && text(TEXTMSG_UNIT) == "mT" &&
                text(TEXTMSG_CUR).find('.') != std::string::npos && !dimmed(SW_MODE))
                sawReady = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    char arg0[] = "qv538-monitor";
    char* argv[] = {arg0, nullptr};
    // This runs the whole program, and it returns when the driver above returns.
    EXPECT_EQ(qv538::main(1, argv), 0);

    const std::string heard = fileText(simLog);
    EXPECT_NE(heard.find("cmd C6"), std::string::npos) << heard;
    EXPECT_NE(heard.find("cmd C1"), std::string::npos) << heard;
    // No bad checksum in the log means every frame the program sent was well formed.
    EXPECT_EQ(heard.find("bad checksum"), std::string::npos) << heard;
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(sawLoading);
    EXPECT_TRUE(sawReady);
    EXPECT_LT(ticks, 150) << "the lost link should have ended the loop";
    // The unplug must give exactly one popup, the connect error.
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].title, "Connect error");
    EXPECT_EQ(frontend.popups[0].message, "Check USB cable connection!");
    // After unplugging, the simulator should end by itself with code 0 within 5 s.
    EXPECT_EQ(sim.exitCode(5), 0);
}

} // namespace
