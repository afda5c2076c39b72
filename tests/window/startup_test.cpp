// Start-up and its failure roads, and the close of the window.
#include "link/port_check.h"
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "platform/registry/registry.h"
#include "platform/registry/system_registry.h"
#include "platform/rs232/serial_driver.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "tests/support/fake_sysfs.h"
#include "tests/support/system_fixture.h"
#include "tests/support/temp_dir.h"
#include "window/startup.h"

#include <filesystem>
#include <sstream>
#include <string>

using testing_support::kDeviceKey;
using testing_support::kShellFolders;

namespace {

// Runs the whole program through qv538::main against the fixture's fake frontend, serial port and
// registry. tempDir makes a folder only when a test asks for one.
class StartUp : public testing_support::SystemFixture {
protected:
    int runMain() {
        char arg0[] = "qv538-monitor";
        char* argv[] = {arg0, nullptr};
        return qv538::main(1, argv);
    }
    // A folder of the test's own, gone with the test.
    std::filesystem::path tempDir() {
        if (dir_.empty()) {
            dir_ = testing_support::makeTempDir("qv-startup");
        }
        return dir_;
    }
    // Only a folder that tempDir made is removed.
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

// With no port published, start-up stops at the driver popup. Nothing is opened, no panel exists,
// and mHeight stays 0 because the screen is never read.
TEST_F(StartUp, NoPortNameEndsBeforeAnyWindow) {
    EXPECT_EQ(runMain(), -1);
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].title, "Driver not installed");
    EXPECT_EQ(frontend.popups[0].message, "After installing the driver, please try again.\n");
    EXPECT_TRUE(serial.opened.empty());
    EXPECT_EQ(state::window.mWin, 0);
    EXPECT_EQ(ui::panelByHandle(1), nullptr);
    EXPECT_EQ(state::link.mHeight, 0); // the screen was not read
    EXPECT_EQ(state::link.comport, 0);
}

// With both the published port and kDeviceKey set, only the published COM7 is opened.
TEST_F(StartUp, FirstDeviceKeyWinsOverTheSecond) {
    publishPort("COM7");
    registryStore.set(REGKEY_HKLM, kDeviceKey, "PortName", std::string("COM9"));
    ASSERT_EQ(UsbPortCheck(), 0);
    EXPECT_EQ(serial.opened, std::vector<std::string>{"COM7"});
}

// kDeviceKey alone is enough, and its port name also sets comport.
TEST_F(StartUp, SecondDeviceKeyServesWhenTheFirstIsAbsent) {
    registryStore.set(REGKEY_HKLM, kDeviceKey, "PortName", std::string("COM9"));
    ASSERT_EQ(UsbPortCheck(), 0);
    EXPECT_EQ(serial.opened, std::vector<std::string>{"COM9"});
    EXPECT_EQ(state::link.comport, 9);
}

// A refused open ends start-up with -1 and a single cable popup, before any window appears.
TEST_F(StartUp, FailedOpenShowsConnectError) {
    publishPort("COM7");
    serial.failOpen = true;
    EXPECT_EQ(runMain(), -1);
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].title, "Connect error");
    EXPECT_EQ(frontend.popups[0].message, "Check USB cable connection!");
    EXPECT_EQ(state::window.mWin, 0);
    EXPECT_NE(state::link.RS232Error, 0);
}

TEST_F(StartUp, PortNumberComesFromTheTwoCharactersAfterCom) {
    const struct {
        const char* name;
        int comport;
    } cases[] = {{"COM7", 7}, {"COM12", 12}, {"COM123", 12}, {"/dev/ttyUSB0", 0}};
    for (const auto& c : cases) {
        // State and the list of opened ports are reset each round, so back() is this round's port.
        state::resetAll();
        serial.opened.clear();
        publishPort(c.name);
        ASSERT_EQ(UsbPortCheck(), 0) << c.name;
        EXPECT_EQ(state::link.comport, c.comport) << c.name;
        EXPECT_EQ(serial.opened.back(), c.name) << "the device is opened by its whole name";
    }
}

TEST_F(StartUp, PortIsOpenedAt19200EightNoneOneWithoutHandshakeAndWithOneSecondTimeOut) {
    publishPort("COM7");
    ASSERT_EQ(UsbPortCheck(), 0);
    EXPECT_EQ(serial.line.baud, 19200);
    EXPECT_EQ(serial.line.parity, 0);
    EXPECT_EQ(serial.line.dataBits, 8);
    EXPECT_EQ(serial.line.stopBits, 1);
    EXPECT_FALSE(serial.xonXoff);
    EXPECT_FALSE(serial.cts);
    EXPECT_DOUBLE_EQ(serial.timeout, 1.0);
}

TEST_F(StartUp, DocumentsFolderLongerThanTheBufferStaysEmpty) {
    publishPort("COM7");
    // A folder of 127 characters is kept whole. Lengths 128 and 200 leave Doc_Folder empty, and
    // each adds one line to messages, with no popup.
    for (const std::size_t length : {127u, 128u, 200u}) {
        state::resetAll();
        const std::string folder(length, 'd');
        registryStore.set(REGKEY_HKCU, kShellFolders, "Personal", folder);
        ASSERT_EQ(UsbPortCheck(), 0);
        EXPECT_EQ(std::string(state::link.Doc_Folder), length < 128 ? folder : "") << length;
    }
    EXPECT_TRUE(frontend.popups.empty());
    const std::string named =
        "qv538-monitor: registry value "
        "HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
        "Shell Folders\\Personal is ";
    EXPECT_EQ(messages.str(), named + "128 characters, more than the 127 that are read; ignored\n" +
                                  named +
                                  "200 characters, more than the 127 that are read; ignored\n");
}

// The provider publishes the bridge where the port check looks for it.
TEST_F(StartUp, PortCheckOpensTheBridgeThatSysfsShows) {
    // A fake sysfs tree with one USB tty stands in for the system. The store built from it gives
    // the port as a name under devRoot.
    const std::filesystem::path sysfs = tempDir() / "sys";
    testing_support::addUsbTty(sysfs, "ttyUSB3", "10c4", "ea60");
    registry::SystemSources src;
    src.sysfsRoot = sysfs.string();
    src.devRoot = (tempDir() / "dev").string();
    // No environment variable is visible to the store builder.
    src.env = [](const std::string&) { return std::nullopt; };
    src.messages = &messages;
    const registry::Store store = registry::buildSystemStore(src);
    registry::install(&store, &messages);
    EXPECT_EQ(UsbPortCheck(), 0);
    // The store is a local, so it is uninstalled before it goes out of scope.
    registry::install(nullptr);
    EXPECT_EQ(serial.opened, std::vector<std::string>{src.devRoot + "/ttyUSB3"});
    EXPECT_TRUE(frontend.popups.empty());
}

// The popup stays as it is; one line on stderr tells a wrong device from a loose cable.
TEST_F(StartUp, PortThatIsNotASerialDeviceIsNamedWithTheSystemsReason) {
    const std::filesystem::path plain = tempDir() / "ttyUSB0";
    // A regular file fails the serial setup's ioctl with ENOTTY, whose text ends the expected
    // stderr line.
    testing_support::writeFile(plain, "a regular file");
    publishPort(plain.string());
    std::ostringstream stderrLines;
    const auto termios = rs232::makeTermiosDriver(stderrLines);
    // The real termios driver replaces the fake for this run and is removed before the checks.
    rs232::installDriver(termios.get());
    EXPECT_EQ(runMain(), -1);
    rs232::installDriver(nullptr);
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].title, "Connect error");
    EXPECT_EQ(frontend.popups[0].message, "Check USB cable connection!");
    EXPECT_EQ(stderrLines.str(), "qv538-monitor: cannot set up " + plain.string() +
                                     " as the meter's port: Inappropriate ioctl for device\n");
}

TEST_F(StartUp, ScreenHeightGivesTheGrowthStep) {
    publishPort("COM7");
    const struct {
        int height;
        int step;
    } cases[] = {{480, -16}, {1079, 283}, {1080, 284}, {511, 0}};
    for (const auto& c : cases) {
        frontend.screenHeight = c.height;
        ASSERT_EQ(UsbPortCheck(), 0);
        EXPECT_EQ(state::link.mHeight, c.height);
        EXPECT_EQ(state::link.midAppSize, c.step) << c.height;
    }
}

TEST_F(StartUp, WindowComesUpBlankWithTimerAndFirstPollQueued) {
    publishPort("COM7");
    bool ran = false;
    // The driver runs once the window is up, inside the event loop, so its checks see the state
    // between start-up and close.
    frontend.driver = [&](headless::Frontend&) {
        ran = true;
        EXPECT_TRUE(panel().displayed);
        EXPECT_TRUE(control(TIMER).enabled);
        EXPECT_EQ(state::link.txCMD, CMD_POLL);
        EXPECT_EQ(state::link.CONNECT_ALARM_Cnt, 4);
        for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_TRIG, TEXTMSG_UNIT, TEXTSYM_ACDC})
            EXPECT_EQ(text(id), " ") << id;
        EXPECT_EQ(state::window.Top_POS, 284); // centred on 1920 x 1080
        EXPECT_EQ(state::window.Left_POS, 704);
        EXPECT_TRUE(player.calls.empty()); // set up, not played
    };
    EXPECT_EQ(runMain(), 0);
    EXPECT_TRUE(ran);
    // After the loop ends, the volume held in state matches what the player reports.
    EXPECT_EQ(state::window.getVolume, player.currentVolume);
    EXPECT_EQ(ui::panelByHandle(state::window.mWin), nullptr) << "discarded at the end";
}

TEST_F(StartUp, CloseStopsTimerFlushesClosesAndQuitsInOrder) {
    publishPort("COM7");
    frontend.driver = [&](headless::Frontend& fe) {
        // The log is cleared so that only the steps of the close are compared.
        log.clear();
        fe.commit(state::window.mWin, SW_POWER);
        fe.close(state::window.mWin);
        EXPECT_TRUE(fe.quitRequested());
        // The event loop would still deliver a tick that fell due; the stopped timer takes none.
        ui::deliverTick(state::window.mWin, TIMER);
        EXPECT_EQ(state::link.txCMD, CMD_POWER) << "queued just before the close, never sent";
        // tick_phase staying 0 shows that the late tick was not handled.
        EXPECT_EQ(state::link.tick_phase, 0);
    };
    EXPECT_EQ(runMain(), 0);
    // The timer stops before the queues are flushed and the port is closed, and quit comes last.
    const std::vector<std::string> expected = {"timer off", "FlushOutQ", "FlushInQ", "CloseCom",
                                               "quit"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(serial.closed);
}

TEST_F(StartUp, SizeMIsDimmedOnScreensOf562PixelsOrLess) {
    publishPort("COM7");
    const struct {
        int height;
        bool dimmed;
    } cases[] = {{562, true}, {563, false}};
    for (const auto& c : cases) {
        // resetAll between rounds, so the second run of main starts from fresh state.
        state::resetAll();
        frontend.screenHeight = c.height;
        bool ran = false;
        frontend.driver = [&](headless::Frontend&) {
            ran = true;
            EXPECT_EQ(dimmed(SIZE_BUTTON2), c.dimmed) << c.height;
            EXPECT_FALSE(dimmed(SIZE_BUTTON3)) << c.height;
        };
        EXPECT_EQ(runMain(), 0);
        EXPECT_TRUE(ran) << c.height;
    }
}

// A right click, F9 and Shift+F9 must not quit, close the port or stop the timer.
TEST_F(StartUp, KeysOtherThanCloseLeaveTheLoopRunning) {
    publishPort("COM7");
    frontend.driver = [&](headless::Frontend& fe) {
        const int w = state::window.mWin;
        fe.rightClick(w);
        fe.key(w, VAL_F9_VKEY);
        fe.key(w, VAL_F9_VKEY | VAL_SHIFT_MODIFIER);
        EXPECT_FALSE(fe.quitRequested());
        EXPECT_FALSE(serial.closed);
        EXPECT_TRUE(control(TIMER).enabled);
    };
    EXPECT_EQ(runMain(), 0);
}

} // namespace
