// What a close says of what it could not keep, through the whole program: the settings that no
// file took and the rows that no folder took, on stderr, in a popup at the operator's close and
// in the exit status at a close by a signal.
#include "panel/QV538_Monitor.h"
#include "platform/registry/registry.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "platform/util/datetime.h"
#include "platform/util/dialog_state.h"
#include "state/state.h"
#include "tests/support/case_name.h"
#include "tests/support/file_call_faults.h"
#include "tests/support/frames.h"
#include "tests/support/system_fixture.h"
#include "window/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

const Bytes kExample("\x01\x00\x00\x00\xC9\xC2\x00\x00\x7A\x43\x01", 11);

Bytes contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class CloseStatus : public testing_support::SystemFixture {
public: // the causes below set up their case on it
    fs::path folder, file, docs, last, home;
    testing_support::FileCallFaults faults;

    void store(const Bytes& bytes) {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << bytes;
    }

protected:
    void SetUp() override {
        folder = fs::path(dataHome.dir) / "qv538-monitor" / "drive_c" / "QV538_SET";
        file = folder / "QV538set.cfg";
        docs = fs::path(dataHome.dir) / "docs";
        last = fs::path(dataHome.dir) / "last";
        home = fs::path(dataHome.dir) / "home";
        fs::create_directories(docs);
        fs::create_directories(last);
        registryStore.set(REGKEY_HKCU, testing_support::kShellFolders, "Personal", docs.string());
        publishPort("COM7");
    }
    // main's exit status, its stderr in `err`.
    int runMain(std::function<void(headless::Frontend&)> driver, std::string& err) {
        frontend.driver = std::move(driver);
        char arg0[] = "qv538-monitor";
        char* argv[] = {arg0, nullptr};
        testing::internal::CaptureStderr();
        const int status = qv538::main(1, argv);
        err = testing::internal::GetCapturedStderr();
        return status;
    }
};

// What stands in the settings file's way at the close.
struct Cause {
    const char* name;
    void (*make)(CloseStatus& t);
    const char* reason;
    // What is there after the close, as it was before.
    bool (*asItWas)(const CloseStatus& t);
};

const Cause kCauses[] = {
    {"FullDisk",
     [](CloseStatus& t) {
         t.store(kExample);
         t.faults.fullFolders = {t.folder.string()};
     },
     "No space left on device", [](const CloseStatus& t) { return contents(t.file) == kExample; }},
    {"FileIsAFolder", [](CloseStatus& t) { fs::create_directories(t.file); }, "Is a directory",
     [](const CloseStatus& t) { return fs::is_directory(t.file) && fs::is_empty(t.file); }},
    {"FileIsAFifo",
     [](CloseStatus& t) {
         fs::create_directories(t.folder);
         mkfifo(t.file.c_str(), 0600);
     },
     "Not a regular file",
     [](const CloseStatus& t) { return fs::status(t.file).type() == fs::file_type::fifo; }},
    {"FolderIsAFile",
     [](CloseStatus& t) {
         fs::create_directories(t.folder.parent_path());
         std::ofstream(t.folder) << "no folder";
     },
     "Not a directory", [](const CloseStatus& t) { return contents(t.folder) == "no folder"; }},
    {"ReadOnlyFile",
     [](CloseStatus& t) {
         t.store(kExample);
         fs::permissions(t.file, fs::perms::owner_read | fs::perms::group_read);
     },
     "Permission denied", [](const CloseStatus& t) { return contents(t.file) == kExample; }},
};

void PrintTo(const Cause& c, std::ostream* os) {
    *os << c.name;
}

class SettingsNotSaved : public CloseStatus, public testing::WithParamInterface<Cause> {
protected:
    void SetUp() override {
        CloseStatus::SetUp();
        GetParam().make(*this);
    }
    static void changeSettings() {
        state::judge.Judge_ChkBox = 0;
        SetCtrlVal(state::window.mWin, NUM_MAX, 20.0);
    }
};

TEST_P(SettingsNotSaved, TheOperatorsCloseSaysSoOnceInAPopupAndEndsWithZero) {
    std::string err;
    const int status = runMain(
        [](headless::Frontend& fe) {
            changeSettings();
            fe.close(state::window.mWin);
        },
        err);
    const std::string path = file.string();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(err, "Settings not saved as " + path + ": " + GetParam().reason + "\n");
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].title, "Settings not saved");
    EXPECT_EQ(frontend.popups[0].message, "Could not write " + path + ":\n" + GetParam().reason);
    EXPECT_TRUE(frontend.quitRequested());
    EXPECT_TRUE(GetParam().asItWas(*this));
}

TEST_P(SettingsNotSaved, ACloseBySignalSaysSoOnStderrAndEndsWithOne) {
    std::string err;
    const int status = runMain(
        [](headless::Frontend&) {
            changeSettings();
            ui::requestSystemClose(); // what the watch on SIGTERM, SIGINT and SIGHUP calls
        },
        err);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "Settings not saved as " + file.string() + ": " + GetParam().reason + "\n");
    EXPECT_TRUE(frontend.popups.empty());
    EXPECT_TRUE(GetParam().asItWas(*this));
}

INSTANTIATE_TEST_SUITE_P(By, SettingsNotSaved, testing::ValuesIn(kCauses),
                         testing_support::CaseName());

// A signal while the popup is up ends it: nobody may have read it, so the status says it too.
TEST_F(CloseStatus, ASignalThatEndsTheNotSavedPopupEndsWithOne) {
    fs::create_directories(file);
    frontend.onPopup = [](const headless::Popup&) { ui::requestSystemClose(); };
    std::string err;
    EXPECT_EQ(runMain([](headless::Frontend& fe) { fe.close(state::window.mWin); }, err), 1);
    EXPECT_EQ(err, "Settings not saved as " + file.string() + ": Is a directory\n");
    EXPECT_EQ(frontend.popups.size(), 1u);
}

// A recording that runs when the signal comes: the exit status is 1 only when no folder took its
// rows, not when one further down the list did.
struct RowsCase {
    const char* name;
    bool homeFull; // the last folder and the documents folder are full, and so is the home folder
    int status;
};

void PrintTo(const RowsCase& c, std::ostream* os) {
    *os << c.name;
}

class RowsAtSignal : public CloseStatus, public testing::WithParamInterface<RowsCase> {
protected:
    void SetUp() override {
        CloseStatus::SetUp();
        util::installClock([] { return util::DateTime{2024, 3, 5, 14, 7, 9}; });
    }
    void TearDown() override { util::installClock({}); }
};

TEST_P(RowsAtSignal, TheExitStatusSaysWhetherAFolderTookTheRows) {
    store(kExample); // the dialogs then start where the last one was
    dialog_state::rememberFolder(last.string());
    faults.fullFolders = {last.string()};
    if (GetParam().homeFull) faults.fullFolders = {last.string(), docs.string(), home.string()};
    std::string err;
    const int status = runMain(
        [this](headless::Frontend& fe) {
            const frames::Bytes ready =
                frames::join({frames::status(frames::kDcX1), frames::measure(frames::kFine, 77)});
            for (int t = 0; t < 10; ++t) serial.feed(ready), fe.tick();
            fe.commit(state::window.mWin, SW_RECORD);
            for (int t = 0; t < 30; ++t) serial.feed(frames::measure(frames::kFine, 77)), fe.tick();
            ui::requestSystemClose();
        },
        err);
    EXPECT_EQ(status, GetParam().status);
    const std::string name = "R240305-1407-09.csv";
    EXPECT_EQ(err.find("Recording not saved as " + (last / name).string() +
                       ": No space left on device\n"),
              0u)
        << err;
    EXPECT_EQ(err.find("Recording saved as " + (docs / name).string() + "\n") != std::string::npos,
              !GetParam().homeFull)
        << err;
    EXPECT_EQ(contents(docs / name).substr(0, 10), GetParam().homeFull ? "" : "QV-538max ");
}

INSTANTIATE_TEST_SUITE_P(Rows, RowsAtSignal,
                         testing::Values(RowsCase{"DocumentsFolderTakesThem", false, 0},
                                         RowsCase{"NoFolderTakesThem", true, 1}),
                         testing_support::CaseName());

} // namespace
