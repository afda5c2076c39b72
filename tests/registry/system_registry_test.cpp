// The system's registry built from a fake sysfs tree, a fake home and a fake environment.
#include "platform/registry/registry.h"
#include "platform/registry/system_registry.h"
#include "tests/support/fake_sysfs.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using testing_support::writeFile;

// Both keys receive the same port. The first names the interface (Mi_00) and instance 0001_00, the
// second the plain device. The trailing backslash is there to show it does not matter.
const std::string kDeviceKeys[] = {
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60&Mi_00\\0001_00\\Device Parameters\\",
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001\\Device Parameters\\"};
const std::string kShellFolders =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";

// SetUp also creates tty0 with no device below it, so every sysfs scan meets a tty entry that has
// no USB parent.
class SystemRegistry : public ::testing::Test {
protected:
    fs::path root;
    std::map<std::string, std::string> env;
    std::ostringstream messages;
    registry::Store store;

    void SetUp() override {
        root = testing_support::makeTempDir("qv-registry");
        env["HOME"] = (root / "home").string();
        env["XDG_CONFIG_HOME"] = (root / "config").string();
        fs::create_directories(root / "sys" / "class" / "tty" / "tty0"); // a console, no device
    }
    void TearDown() override { fs::remove_all(root); }

    void addUsbTty(const std::string& name, const std::string& vendor, const std::string& product) {
        testing_support::addUsbTty(root / "sys", name, vendor, product);
    }

    // devRoot "/dev" makes ports appear as /dev/<name>. Each call builds a new store, replaces the
    // old one and installs it, so RegReadString sees only the latest build.
    void build() {
        registry::SystemSources src;
        src.sysfsRoot = (root / "sys").string();
        src.devRoot = "/dev";
        src.env = [this](const std::string& name) -> std::optional<std::string> {
            const auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        src.messages = &messages;
        store = registry::buildSystemStore(src);
        registry::install(&store);
    }

    std::string read(int hive, const std::string& key, const char* name) {
        unsigned char buf[128] = {};
        unsigned size = 0;
        if (RegReadString(hive, key.c_str(), name, buf, sizeof buf, &size) != 0) return "<none>";
        return reinterpret_cast<const char*>(buf);
    }
    // Index 0 is the Mi_00 key, index 1 the plain device key.
    std::string port(int key) { return read(REGKEY_HKLM, kDeviceKeys[key], "PortName"); }
    std::string documents() { return read(REGKEY_HKCU, kShellFolders, "Personal"); }
    fs::path overrideFile() const { return root / "config" / "qv538-monitor" / "registry.reg"; }
};

struct Tty {
    const char* name;
    const char* vendor;
    const char* product;
};

struct PortCase {
    const char* what;
    std::vector<Tty> ttys;
    const char* expected;
};

// Vendor and product must both match and are compared without case. When several bridges match,
// the lowest tty number wins, so ttyUSB2 beats ttyUSB10 even though "ttyUSB10" sorts first as
// text.
TEST_F(SystemRegistry, PublishesTheFirstCp210xPortUnderBothDeviceKeys) {
    const PortCase cases[] = {
        {"bridge first",
         {{"ttyUSB0", "10c4", "ea60"}, {"ttyUSB1", "0403", "6001"}},
         "/dev/ttyUSB0"},
        {"other vendor first",
         {{"ttyUSB0", "0403", "6001"}, {"ttyUSB1", "10C4", "EA60"}},
         "/dev/ttyUSB1"},
        {"same vendor, other product", {{"ttyUSB0", "10c4", "ea70"}}, "<none>"},
        {"by number, not text",
         {{"ttyUSB10", "10c4", "ea60"}, {"ttyUSB2", "10c4", "ea60"}},
         "/dev/ttyUSB2"},
        {"no bridge", {{"ttyUSB0", "0403", "6001"}}, "<none>"},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The sysfs tree is rebuilt for each case, with the console entry restored, so the ttys of
        // one case do not leak into the next.
        fs::remove_all(root / "sys");
        fs::create_directories(root / "sys" / "class" / "tty" / "tty0");
        for (const Tty& t : c.ttys) addUsbTty(t.name, t.vendor, t.product);
        build();
        EXPECT_EQ(port(0), c.expected);
        EXPECT_EQ(port(1), c.expected);
    }
}

// Having no sysfs at all is not an error. No port is published, and there is no message.
TEST_F(SystemRegistry, MissingSysfsPublishesNoPort) {
    fs::remove_all(root / "sys");
    build();
    EXPECT_EQ(port(0), "<none>");
    EXPECT_EQ(messages.str(), "");
}

// The cases show the rules. With no file, HOME/Documents is used. $HOME inside the value is
// expanded. An absolute path is used as it is. A relative path is rejected, which falls back to
// the default.
TEST_F(SystemRegistry, DocumentsFolderComesFromUserDirs) {
    const std::string home = env["HOME"];
    const struct {
        const char* userDirs; // null: no user-dirs.dirs at all
        std::string expected;
    } cases[] = {
        {nullptr, home + "/Documents"},
        {"# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         home + "/Dokumente"},
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/srv/papers\"\n", "/srv/papers"},
        {"XDG_DOCUMENTS_DIR=\"relative/not/allowed\"\n", home + "/Documents"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        fs::remove(root / "config" / "user-dirs.dirs");
        if (c.userDirs != nullptr) writeFile(root / "config" / "user-dirs.dirs", c.userDirs);
        build();
        EXPECT_EQ(documents(), c.expected);
    }
}

TEST_F(SystemRegistry, RelativeConfigHomeFallsBackToTheHomeDefault) {
    env["XDG_CONFIG_HOME"] = "config";
    writeFile(root / "home" / ".config" / "qv538-monitor" / "registry.reg",
              "REGEDIT4\n[HKLM\\T]\n\"v\"=\"from home\"\n");
    build();
    EXPECT_EQ(read(REGKEY_HKLM, "T", "v"), "from home");
}

// The override names the Mi_00 key in other case and with a trailing backslash, and it still
// replaces the sysfs port there. The plain key keeps the value found in sysfs. The dword replaces
// the Documents string, so the string reader finds nothing.
TEST_F(SystemRegistry, OverrideFileWins) {
    addUsbTty("ttyUSB0", "10c4", "ea60");
    writeFile(
        overrideFile(),
        "REGEDIT4\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\system\\currentcontrolset\\enum\\usb\\VID_10C4&PID_EA60&MI_00\\0001_"
        "00\\Device Parameters\\]\r\n"
        "\"portname\"=\"/dev/ttyS4\"\r\n"
        "[HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders]\r\n"
        "\"Personal\"=dword:00000001\r\n");
    build();
    EXPECT_EQ(port(0), "/dev/ttyS4");
    EXPECT_EQ(port(1), "/dev/ttyUSB0");
    EXPECT_EQ(documents(), "<none>"); // a dword is not a string
    EXPECT_EQ(messages.str(), "");
}

TEST_F(SystemRegistry, DamagedOverrideIsReportedOnOneLineAndTheRestUsed) {
    writeFile(overrideFile(),
              "REGEDIT4\n[HKLM\\T]\n\"a\"=\"1\"\n\"b\"=\"broken\n\"c\"=\"3\"\ngarbage\n");
    build();
    EXPECT_EQ(read(REGKEY_HKLM, "T", "a"), "1");
    EXPECT_EQ(read(REGKEY_HKLM, "T", "c"), "3");
    EXPECT_EQ(messages.str(),
              "qv538-monitor: " + overrideFile().string() + ": skipped damaged lines 4, 6\n");
}

TEST_F(SystemRegistry, ManyDamagedLinesGiveABoundedWarning) {
    const std::string good = "REGEDIT4\n[HKLM\\T]\n\"a\"=\"1\"\n";
    std::string lines;
    for (int i = 0; i < 20000; ++i) lines += "garbage\n";
    writeFile(overrideFile(), good + lines + "\"c\"=\"3\"\n");
    build();
    EXPECT_EQ(read(REGKEY_HKLM, "T", "c"), "3");
    EXPECT_EQ(messages.str(), "qv538-monitor: " + overrideFile().string() +
                                  ": skipped damaged lines 4, 5, 6, 7, 8 and 19995 more\n");

    std::mt19937 random(538);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xFF);
    writeFile(overrideFile(), good + noise);
    messages.str("");
    build();
    EXPECT_EQ(read(REGKEY_HKLM, "T", "a"), "1");
    EXPECT_LT(messages.str().size(), 120 + overrideFile().string().size()) << messages.str();
}

// A directory in place of the override file is reported with the system's reason. A file without
// the header is ignored entirely, even though its lines are well formed.
TEST_F(SystemRegistry, OverrideThatIsNotAFileOrNotRegedit4IsReportedAndIgnored) {
    fs::create_directories(overrideFile());
    build();
    EXPECT_EQ(messages.str(), "qv538-monitor: cannot read " + overrideFile().string() +
                                  ": Is a directory, ignored\n");

    fs::remove(overrideFile());
    writeFile(overrideFile(), "[HKLM\\T]\n\"a\"=\"1\"\n");
    messages.str("");
    build();
    EXPECT_EQ(read(REGKEY_HKLM, "T", "a"), "<none>");
    EXPECT_EQ(messages.str(), "qv538-monitor: " + overrideFile().string() +
                                  " does not start with REGEDIT4, ignored\n");
}

// FIFOs that nobody writes, in the place of every file start-up reads: each would hold the start
// for good. Each counts as a file that cannot be read.
TEST_F(SystemRegistry, FifosInPlaceOfItsFilesHoldNothing) {
    // A FIFO replaces the bridge's idVendor file, the user-dirs file and the override. The port is
    // then unknown and Documents falls back to its default. Only the override file is reported.
    addUsbTty("ttyUSB0", "10c4", "ea60");
    const fs::path vendor =
        root / "sys" / "devices" / "pci0000:00" / "usb1" / "1-ttyUSB0" / "idVendor";
    fs::create_directories(overrideFile().parent_path());
    for (const fs::path& file : {vendor, root / "config" / "user-dirs.dirs", overrideFile()}) {
        fs::remove(file);
        ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << file;
    }
    build();
    EXPECT_EQ(port(0), "<none>");
    EXPECT_EQ(documents(), env["HOME"] + "/Documents");
    EXPECT_EQ(messages.str(), "qv538-monitor: cannot read " + overrideFile().string() +
                                  ": Not a regular file, ignored\n");
}

} // namespace
