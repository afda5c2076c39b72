// meter-sim as a process: the device it names opens as a serial port, frames arrive, commands
// are heard and logged, and an unplug is a read error.
#include "platform/rs232/rs232.h"
#include "platform/rs232/serial_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kPort = 1;

// Spawns METER_SIM with its stdout on a pipe and takes the device name from the first line, up to
// 255 characters, without its newline. The destructor sends SIGTERM and then reaps the child.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args) {
        args.insert(args.begin(), METER_SIM);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        if (posix_spawn(&pid_, METER_SIM, &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        FILE* in = fdopen(out[0], "r");
        char line[256] = {};
        if (in != nullptr && std::fgets(line, sizeof line, in) != nullptr) device_ = line;
        if (!device_.empty() && device_.back() == '\n') device_.pop_back();
        if (in != nullptr) std::fclose(in);
    }
    ~SimProcess() {
        if (pid_ > 0) kill(pid_, SIGTERM);
        wait();
    }
    const std::string& device() const { return device_; }
    // A successful reap sets pid_ to -1, so the destructor's second call does not wait on the same
    // child again.
    int wait() {
        int status = -1;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::string device_;
};

// Reads bytes until the status frame 02 A1 `status` .. arrives, within a bounded wait.
bool awaitStatus(int status) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    std::vector<int> seen;
    while (std::chrono::steady_clock::now() < deadline) {
        // ComRdByte gives a byte, or a negative code on failure. A timeout keeps the wait going,
        // while any other negative code ends it as a failure.
        const int b = ComRdByte(kPort);
        if (b < 0 && b != RS_TIMEOUT) return false;
        if (b >= 0) seen.push_back(b);
        const size_t n = seen.size();
        // The last three bytes read must be the start byte, the status type 0xA1 and the wanted
        // status.
        if (n >= 3 && seen[n - 3] == 0x02 && seen[n - 2] == 0xA1 && seen[n - 1] == status)
            return true;
    }
    return false;
}

TEST(MeterSimProcess, AnswersCommandsAndLogsThem) {
    // mkstemp makes a unique file, which is closed again so that only the simulator writes to it.
    char logName[] = "/tmp/meter-sim-log-XXXXXX";
    const int logFd = mkstemp(logName);
    ASSERT_GE(logFd, 0);
    close(logFd);
    {
        SimProcess sim({"--on", "--period", "0.05", "--log", logName});
        ASSERT_FALSE(sim.device().empty());
        rs232::installDriver(nullptr);
        ASSERT_EQ(OpenComConfig(kPort, sim.device().c_str(), 19200, 0, 8, 1, 2048, 512), 0);
        // Each read waits at most 0.2 s, so awaitStatus's 3 s deadline is checked between reads.
        SetComTime(kPort, 0.2);
        ASSERT_TRUE(awaitStatus(0x01)); // on, ready, DC x1
        // 02 C4 39 is the MODE frame, which moves the ready meter from DC x1 to DC x10.
        ASSERT_EQ(ComWrt(kPort, "\x02\xC4\x39", 3), 3);
        EXPECT_TRUE(awaitStatus(0x41)); // DC x10
        // A damaged power command, then MODE: AC shows only if the meter stayed on.
        ASSERT_EQ(ComWrt(kPort, "\x02\xC1\x00\x02\xC4\x39", 6), 6);
        EXPECT_TRUE(awaitStatus(0x81));
        CloseCom(kPort);
    }
    std::ifstream log(logName);
    std::stringstream text;
    text << log.rdbuf();
    // The log must hold exactly the two MODE commands and the rejected power frame, in that order.
    EXPECT_EQ(text.str(), "cmd C4 mode\nbad checksum 02 C1 00\ncmd C4 mode\n");
    std::remove(logName);
}

TEST(MeterSimProcess, UnplugIsAReadErrorAndExitsCleanly) {
    SimProcess sim({"--on", "--period", "0.05", "--unplug-after", "0.3"});
    ASSERT_FALSE(sim.device().empty());
    rs232::installDriver(nullptr);
    ASSERT_EQ(OpenComConfig(kPort, sim.device().c_str(), 19200, 0, 8, 1, 2048, 512), 0);
    SetComTime(kPort, 1.0);
    int b = 0;
    // The loop stops at the first negative result. With a 1 s read timeout, that result must be
    // the I/O error from the unplug after 0.3 s, not a timeout.
    for (int i = 0; i < 1000 && b >= 0; ++i) b = ComRdByte(kPort);
    EXPECT_EQ(b, RS_IO_ERROR);
    EXPECT_EQ(sim.wait(), 0);
    CloseCom(kPort);
}

} // namespace
