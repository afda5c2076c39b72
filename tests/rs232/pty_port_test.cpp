// The termios port against a real pseudo-terminal: the test holds the master side, the port
// opens the slave by its name as it would a USB serial device.
#include "platform/rs232/rs232.h"
#include "platform/rs232/serial_driver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

// The port number passed to every call of the C-style API. OpenRefusal and the Rs232 tests use
// other numbers.
constexpr int kPort = 7;
// The upper bound on every wait for bytes crossing the pty.
constexpr auto kPatience = std::chrono::seconds(2);

// Owns the master side, which is opened non-blocking and without becoming the controlling
// terminal. name_ stays empty if any setup step fails, and SetUp asserts against that.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master_ >= 0 && grantpt(master_) == 0 && unlockpt(master_) == 0)
            name_ = ptsname(master_);
    }
    ~PseudoTerminal() { closeMaster(); }
    const char* name() const { return name_.c_str(); }
    int master() const { return master_; }
    // Safe to call twice. Closing the master is what the tests use to make the device vanish.
    void closeMaster() {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }
    void send(const std::string& bytes) const {
        // A short write fails the test at once, so later counts can rely on the whole frame having
        // been sent.
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Whatever reaches the master within the bounded wait, up to `count` bytes.
    std::string receive(size_t count) const {
        std::string got;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        // Each poll waits at most 50 ms. The loop ends once count bytes have arrived or kPatience
        // has passed, so it may return fewer bytes.
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buf[64];
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) got.append(buf, static_cast<size_t>(n));
        }
        return got;
    }

private:
    int master_ = -1;
    std::string name_;
};

// Bytes take a moment to cross the pty; wait briefly and boundedly for the queue to show them.
bool waitForInQLen(int expected) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // Checks the port's count every 5 ms until it matches, or gives up once kPatience has passed.
    while (GetInQLen(kPort) != expected) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        ::poll(nullptr, 0, 5);
    }
    return true;
}

class PtyPort : public ::testing::Test {
protected:
    PseudoTerminal pty;

    void SetUp() override {
        // Every test opens kPort on the slave at 19200 baud, with parity 0, 8 data bits and 1 stop
        // bit. TearDown uninstalls the driver.
        rs232::installDriver(&rs232::termiosDriver());
        ASSERT_FALSE(std::string(pty.name()).empty());
        ASSERT_EQ(OpenComConfig(kPort, pty.name(), 19200, 0, 8, 1, 2048, 512), 0);
    }
    void TearDown() override { rs232::installDriver(nullptr); }
    // A read finds nothing, within a short time-out.
    static void expectNothingMoreToRead() {
        // The 0.05 s time-out makes this check cost about 50 ms instead of the 1 s default.
        ASSERT_EQ(SetComTime(kPort, 0.05), 0);
        EXPECT_EQ(ComRdByte(kPort), RS_TIMEOUT);
    }
};

TEST_F(PtyPort, OpensRawEightNoneOneAt19200WithoutFlowControl) {
    // The settings are read through the master, which reports the same termios as the slave the
    // port configured.
    termios t{};
    ASSERT_EQ(tcgetattr(pty.master(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B19200));
    EXPECT_EQ(cfgetispeed(&t), static_cast<speed_t>(B19200));
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
}

TEST_F(PtyPort, HandshakeSwitchesSetAndClearTheirFlags) {
    termios t{};
    ASSERT_EQ(SetXMode(kPort, 1), 0);
    ASSERT_EQ(SetCTSMode(kPort, 1), 0);
    ASSERT_EQ(tcgetattr(pty.master(), &t), 0);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), static_cast<tcflag_t>(IXON | IXOFF));
    EXPECT_EQ(t.c_cflag & CRTSCTS, static_cast<tcflag_t>(CRTSCTS));

    ASSERT_EQ(SetXMode(kPort, 0), 0);
    ASSERT_EQ(SetCTSMode(kPort, 0), 0);
    ASSERT_EQ(tcgetattr(pty.master(), &t), 0);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
}

TEST_F(PtyPort, WrittenBytesArriveAtTheMeterSide) {
    // Three bytes sent as they are. ComWrt returns the count it wrote.
    const std::string frame("\x02\xC6\x37", 3);
    EXPECT_EQ(ComWrt(kPort, frame.data(), 3), 3);
    EXPECT_EQ(pty.receive(3), frame);
}

TEST_F(PtyPort, WriteToAStalledMeterGivesUpAtTheTimeOut) {
    ASSERT_EQ(SetComTime(kPort, 0.05), 0);
    // 1 MiB is more than the pty can buffer while nobody reads the master.
    const std::vector<char> flood(1 << 20, 'x');
    // The master never reads, so the pty fills: part goes, the rest is not waited for forever.
    const int written = ComWrt(kPort, flood.data(), static_cast<int>(flood.size()));
    EXPECT_GT(written, 0);
    EXPECT_LT(written, static_cast<int>(flood.size()));
}

TEST_F(PtyPort, ReceivedBytesAreCountedThenReadInOrder) {
    // Includes a zero byte, which must be queued and returned like any other.
    pty.send(std::string("\x02\xA1\x41\x00\x1B", 5));
    ASSERT_TRUE(waitForInQLen(5));
    const std::vector<int> expected = {0x02, 0xA1, 0x41, 0x00, 0x1B};
    for (const int byte : expected) EXPECT_EQ(ComRdByte(kPort), byte);
    EXPECT_EQ(GetInQLen(kPort), 0);
}

TEST_F(PtyPort, ReadTimesOutAfterThePortTimeOut) {
    ASSERT_EQ(SetComTime(kPort, 0.05), 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ComRdByte(kPort), RS_TIMEOUT);
    const auto waited = std::chrono::steady_clock::now() - start;
    // It did wait, and for the short time-out, not the 1 s default.
    EXPECT_GE(waited, std::chrono::milliseconds(45));
    EXPECT_LT(waited, std::chrono::milliseconds(900));
}

TEST_F(PtyPort, FlushInQDiscardsWhatWaits) {
    pty.send("abcdef");
    ASSERT_TRUE(waitForInQLen(6));
    EXPECT_EQ(FlushInQ(kPort), 0);
    EXPECT_EQ(GetInQLen(kPort), 0);
    expectNothingMoreToRead();
}

TEST_F(PtyPort, VanishedDeviceIsAnErrorNotAWait) {
    // After the master closes, the read fails at once with RS_IO_ERROR, and the queue length
    // becomes negative.
    pty.closeMaster();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ComRdByte(kPort), RS_IO_ERROR);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_LT(GetInQLen(kPort), 0);
}

// The bytes the port has taken from the device but not yet handed out: they are still queued.
TEST_F(PtyPort, WhatWaitsIsTakenInOneReadAndStillCountsAsQueued) {
    // A second descriptor on the terminal sees only the kernel's queue.
    const int device = ::open(pty.name(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(device, 0);
    std::string frames;
    // 40 bytes, 0x80 to 0xA7, so each byte read can be matched to its position.
    for (int i = 0; i < 40; ++i) frames += static_cast<char>(0x80 + i);
    pty.send(frames);
    ASSERT_TRUE(waitForInQLen(40));
    EXPECT_EQ(ComRdByte(kPort), 0x80);
    int inKernel = -1;
    ASSERT_EQ(::ioctl(device, FIONREAD, &inKernel), 0);
    // The kernel queue is already empty after the first byte. The port took all 40 at once, yet it
    // still counts the other 39 as waiting.
    EXPECT_EQ(inKernel, 0);
    EXPECT_EQ(GetInQLen(kPort), 39);
    for (int i = 1; i < 40; ++i) EXPECT_EQ(ComRdByte(kPort), 0x80 + i);
    EXPECT_EQ(GetInQLen(kPort), 0);
    ::close(device);
}

TEST_F(PtyPort, BytesTakenAheadComeBeforeLaterOnesThenTheReadTimesOut) {
    // 0xA1 and 0x41 are held by the port when 0x00 and 0x1B arrive, and they must come out first.
    pty.send(std::string("\x02\xA1\x41", 3));
    ASSERT_TRUE(waitForInQLen(3));
    EXPECT_EQ(ComRdByte(kPort), 0x02);
    pty.send(std::string("\x00\x1B", 2));
    ASSERT_TRUE(waitForInQLen(4));
    for (const int byte : {0xA1, 0x41, 0x00, 0x1B}) EXPECT_EQ(ComRdByte(kPort), byte);
    expectNothingMoreToRead();
}

TEST_F(PtyPort, FlushInQAlsoDiscardsBytesTakenAhead) {
    pty.send("abc");
    ASSERT_TRUE(waitForInQLen(3));
    EXPECT_EQ(ComRdByte(kPort), 'a');
    pty.send("def");
    ASSERT_TRUE(waitForInQLen(5));
    // The flush clears both 'b' and 'c', held by the port, and "def", still in the kernel.
    EXPECT_EQ(FlushInQ(kPort), 0);
    EXPECT_EQ(GetInQLen(kPort), 0);
    expectNothingMoreToRead();
}

// The bytes taken ahead arrived before the hang-up; the link hears of it at once all the same.
TEST_F(PtyPort, AHangUpIsToldAtOnceAndAfterTheBytesTakenAhead) {
    pty.send("abc");
    ASSERT_TRUE(waitForInQLen(3));
    EXPECT_EQ(ComRdByte(kPort), 'a');
    pty.closeMaster();
    // The hang-up shows at once as a negative length. The held 'b' and 'c' are still delivered,
    // and only then does the read fail, without waiting for the time-out.
    EXPECT_LT(GetInQLen(kPort), 0);
    EXPECT_EQ(ComRdByte(kPort), 'b');
    EXPECT_EQ(ComRdByte(kPort), 'c');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ComRdByte(kPort), RS_IO_ERROR);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

TEST_F(PtyPort, ReopeningANumberClosesThePortItNamed) {
    PseudoTerminal other;
    ASSERT_EQ(OpenComConfig(kPort, other.name(), 19200, 0, 8, 1, 2048, 512), 0);
    // With no slave left open, the first terminal's master sees the hang-up.
    pollfd p{pty.master(), POLLIN, 0};
    // Reopening kPort on another terminal closed the first slave, so its master sees POLLHUP
    // within a second. Writes now go to the second terminal.
    ASSERT_EQ(::poll(&p, 1, 1000), 1);
    EXPECT_NE(p.revents & POLLHUP, 0);
    EXPECT_EQ(ComWrt(kPort, "x", 1), 1);
    EXPECT_EQ(other.receive(1), "x");
}

TEST_F(PtyPort, AFailedReopenStillClosesThePortItNamed) {
    // The open fails, and the old port under this number is closed anyway.
    EXPECT_EQ(OpenComConfig(kPort, "/nonexistent/ttyUSB9", 19200, 0, 8, 1, 2048, 512),
              RS_OPEN_FAILED);
    EXPECT_EQ(GetInQLen(kPort), RS_PORT_NOT_OPEN);
}

TEST_F(PtyPort, CallsOnAClosedPortFail) {
    // Closing a second time fails, and every other call on the closed number fails the same way.
    ASSERT_EQ(CloseCom(kPort), 0);
    EXPECT_EQ(CloseCom(kPort), RS_PORT_NOT_OPEN);
    EXPECT_EQ(SetXMode(kPort, 0), RS_PORT_NOT_OPEN);
    EXPECT_EQ(SetCTSMode(kPort, 0), RS_PORT_NOT_OPEN);
    EXPECT_EQ(SetComTime(kPort, 1.0), RS_PORT_NOT_OPEN);
    EXPECT_EQ(FlushInQ(kPort), RS_PORT_NOT_OPEN);
    EXPECT_EQ(FlushOutQ(kPort), RS_PORT_NOT_OPEN);
    EXPECT_EQ(ComWrt(kPort, "x", 1), RS_PORT_NOT_OPEN);
    EXPECT_EQ(ComRdByte(kPort), RS_PORT_NOT_OPEN);
    EXPECT_EQ(GetInQLen(kPort), RS_PORT_NOT_OPEN);
}

TEST_F(PtyPort, InstallingADriverClosesOpenPorts) {
    // Installing the same driver again still closes kPort, which SetUp left open.
    rs232::installDriver(&rs232::termiosDriver());
    EXPECT_EQ(GetInQLen(kPort), RS_PORT_NOT_OPEN);
}

struct OpenCase {
    const char* what;
    long baud;
    int parity, dataBits, stopBits;
    bool realDevice;
    int expected;
};

class OpenRefusal : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenRefusal, LeavesThePortClosed) {
    const OpenCase& c = GetParam();
    PseudoTerminal pty;
    // Cases marked realDevice use a live pty, so only the rate, parity, data bits or stop bits can
    // cause the refusal.
    const std::string device = c.realDevice ? pty.name() : "/nonexistent/ttyUSB9";
    EXPECT_EQ(OpenComConfig(3, device.c_str(), c.baud, c.parity, c.dataBits, c.stopBits, 2048, 512),
              c.expected);
    EXPECT_EQ(GetInQLen(3), RS_PORT_NOT_OPEN);
}

INSTANTIATE_TEST_SUITE_P(
    Rs232, OpenRefusal,
    ::testing::Values(OpenCase{"missing device", 19200, 0, 8, 1, false, RS_OPEN_FAILED},
                      OpenCase{"unsupported rate", 12345, 0, 8, 1, true, RS_BAD_ARGUMENT},
                      OpenCase{"parity", 19200, 2, 8, 1, true, RS_BAD_ARGUMENT},
                      OpenCase{"seven data bits", 19200, 0, 7, 1, true, RS_BAD_ARGUMENT},
                      OpenCase{"two stop bits", 19200, 0, 8, 2, true, RS_BAD_ARGUMENT}),
    [](const auto& row) {
        // Spaces become underscores so that each case's text can serve as its test name.
        std::string name = row.param.what;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

TEST(Rs232, NotATerminalIsRefused) {
    // /dev/null opens but is not a terminal, so the port refuses it and stays closed.
    EXPECT_EQ(OpenComConfig(4, "/dev/null", 19200, 0, 8, 1, 2048, 512), RS_OPEN_FAILED);
    EXPECT_EQ(GetInQLen(4), RS_PORT_NOT_OPEN);
}

// The popup says only "check the cable"; the line on stderr tells what the system said.
TEST(Rs232, FailedOpenNamesTheDeviceAndTheSystemsReason) {
    std::ostringstream messages;
    // This driver writes its messages to the local stream, so the exact lines can be compared.
    const auto driver = rs232::makeTermiosDriver(messages);
    rs232::installDriver(driver.get());
    const std::string dir = testing_support::makeTempDir("qv-rs232");
    std::ofstream(dir + "/plain") << "not a port";
    const struct {
        std::string device, line;
    } cases[] = {
        {dir + "/ttyUSB9", "qv538-monitor: cannot open the meter's port " + dir +
                               "/ttyUSB9: No such file or directory\n"},
        {dir + "/plain", "qv538-monitor: cannot set up " + dir +
                             "/plain as the meter's port: Inappropriate ioctl for device\n"},
    };
    for (const auto& c : cases) {
        messages.str("");
        EXPECT_EQ(OpenComConfig(5, c.device.c_str(), 19200, 0, 8, 1, 2048, 512), RS_OPEN_FAILED);
        EXPECT_EQ(messages.str(), c.line);
    }
    messages.str("");
    // Parity 2 is refused with RS_BAD_ARGUMENT and no message, even for the plain file that gave a
    // message above.
    EXPECT_EQ(OpenComConfig(5, (dir + "/plain").c_str(), 9600, 2, 8, 1, 2048, 512),
              RS_BAD_ARGUMENT);
    EXPECT_EQ(messages.str(), "") << "a framing we refuse is the caller's fault, not the device's";
    rs232::installDriver(nullptr);
    std::filesystem::remove_all(dir);
}

TEST(Rs232, PermissionProblemsHintAtTheDialoutGroup) {
    const struct {
        int err;
        const char* line;
    } cases[] = {
        {EACCES, "qv538-monitor: cannot open the meter's port /dev/ttyUSB0: Permission denied "
                 "(is the user in the dialout group?)"},
        {EPERM, "qv538-monitor: cannot open the meter's port /dev/ttyUSB0: Operation not permitted "
                "(is the user in the dialout group?)"},
        {EBUSY,
         "qv538-monitor: cannot open the meter's port /dev/ttyUSB0: Device or resource busy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rs232::openFailureLine("/dev/ttyUSB0", false, c.err), c.line);
}

} // namespace
