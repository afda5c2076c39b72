// The settings file on a temporary drive C:, through start-up, close and a lost link.
#include "panel/QV538_Monitor.h"
#include "platform/registry/registry.h"
#include "platform/ui/userint.h"
#include "recording/settings_file.h"
#include "state/state.h"
#include "tests/support/bound_socket.h"
#include "tests/support/case_name.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/system_fixture.h"
#include "window/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>

using testing_support::kShellFolders;

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The load table shows these bytes loading as judge on, buzzer off, limits -100.5 and 250.0 and
// polarity 1, and the save test shows the same settings writing them back.
const Bytes kExample("\x01\x00\x00\x00\xC9\xC2\x00\x00\x7A\x43\x01", 11);
// Eleven zero bytes: what a first start writes, and what the save gives for an empty file.
const Bytes kZeros(11, '\0');

// The settings file sits under the fixture's temporary data home, in
// qv538-monitor/drive_c/QV538_SET, where the C: path of the program lands, so each test starts
// without one unless it calls store.
class SettingsFile : public testing_support::SystemFixture {
protected:
    fs::path folder;
    fs::path file;

    void SetUp() override {
        folder = fs::path(dataHome.dir) / "qv538-monitor" / "drive_c" / "QV538_SET";
        file = folder / "QV538set.cfg";
        // The Personal entry is the documents folder that a load copies into Doc_Folder whenever
        // it has to create the file; whenever a file is already there, Doc_Folder comes out as " "
        // instead.
        registryStore.set(REGKEY_HKCU, kShellFolders, "Personal",
                          std::string("/home/op/Documents"));
    }
    // Makes the folder first, then writes the bytes in binary, so zeros and short or overlong
    // contents reach the disk exactly as given.
    void store(const Bytes& bytes) {
        fs::create_directories(folder);
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // Reads the whole file back in binary, so a comparison sees every byte, embedded zeros
    // included.
    Bytes stored() const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    double value(int id) const { return control(id).value; }

    // Hands the driver to the headless front end, then runs the program's own main with an argv of
    // just the program name and the null that ends it; the exit code is returned.
    int runMain(std::function<void(headless::Frontend&)> driver) {
        frontend.driver = std::move(driver);
        char arg0[] = "qv538-monitor";
        char* argv[] = {arg0, nullptr};
        return qv538::main(1, argv);
    }
};

// With no file, the load must make the folder and eleven zero bytes, leave every control at its
// default (the NONE radio on) and take Doc_Folder from the registry.
TEST_F(SettingsFile, FirstStartMakesTheFolderAndElevenZeroBytes) {
    loadPanel();
    SetValue_Load();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(stored(), kZeros);
    EXPECT_EQ(value(CHECK_JUDGE), 0);
    EXPECT_EQ(value(CHECK_BUZZER), 0);
    EXPECT_EQ(value(NUM_MIN), 0.0);
    EXPECT_EQ(value(NUM_MAX), 0.0);
    EXPECT_EQ(value(CKBOX_NS), 0);
    EXPECT_EQ(value(CKBOX_NONE), 1);
    EXPECT_STREQ(state::link.Doc_Folder, "/home/op/Documents");
}

// file is what lies on disk; judge to sel the state the load must give; shownMin and shownMax what
// the limit entries show, which can differ from min and max; savedAtClose the file after
// SetValue_Save.
struct LoadCase {
    const char* name;
    Bytes file;
    int judge, buzzer;
    float min, max;
    int sel;
    double shownMin, shownMax;
    Bytes savedAtClose;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class Load : public SettingsFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Load, GivesTheSettingsAndWritesThemBackAtClose) {
    const LoadCase& c = GetParam();
    store(c.file);
    loadPanel();
    SetValue_Load();
    const auto& j = state::judge;
    EXPECT_EQ(j.Judge_ChkBox, c.judge);
    EXPECT_EQ(j.Buzzer_ChkBox, c.buzzer);
    EXPECT_EQ(j.SVmin, c.min);
    EXPECT_EQ(j.SVmax, c.max);
    EXPECT_EQ(j.Judge_sel, c.sel);
    EXPECT_EQ(value(CKBOX_NS), c.sel != 0 ? 1 : 0);
    EXPECT_EQ(value(CKBOX_NONE), c.sel != 0 ? 0 : 1);
    EXPECT_EQ(value(NUM_MIN), c.shownMin);
    EXPECT_EQ(value(NUM_MAX), c.shownMax);
    // A file that was already there leaves Doc_Folder as " " rather than the registry folder.
    EXPECT_STREQ(state::link.Doc_Folder, " ");
    EXPECT_EQ(stored(), c.file) << "the load writes nothing";

    // The save writes what the entries show, so a limit the entries clamped is written back
    // clamped.
    SetValue_Save();
    EXPECT_EQ(stored(), c.savedAtClose);
}

const Bytes kOutOfRange("\x00\x00\x00\x40\x9C\x45\x00\x40\x9C\xC5\x00", 11); // 5000, -5000
const Bytes kFf("\xFF\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02", 11);
// A damaged file: not a number and minus infinity, then infinity beside a good 250.0.
const Bytes kNanAndMinusInf("\x01\x00\x00\x00\xC0\x7F\x00\x00\x80\xFF\x01", 11);
const Bytes kInfBesideGood("\x00\x01\x00\x00\x80\x7F\x00\x00\x7A\x43\x00", 11);

// A two-byte file is padded with zeros at the save; trailing bytes past eleven are dropped; the
// switch values -1 and 2 load and go back byte for byte; out-of-range limits stay in state but the
// entries show 3000.0 and -3000.0, and those are saved.
const LoadCase kLoadCases[] = {
    {"example", kExample, 1, 0, -100.5f, 250.0f, 1, -100.5, 250.0, kExample},
    {"twoBytes", Bytes("\x01\x01"), 1, 1, 0.0f, 0.0f, 0, 0.0, 0.0,
     Bytes("\x01\x01", 2) + Bytes(9, '\0')},
    {"longFile", kExample + "trailing bytes", 1, 0, -100.5f, 250.0f, 1, -100.5, 250.0, kExample},
    {"ffAndTwoComeBackUnchanged", kFf, -1, 0, 0.0f, 0.0f, 2, 0.0, 0.0, kFf},
    {"emptyFile", Bytes(), 0, 0, 0.0f, 0.0f, 0, 0.0, 0.0, kZeros},
    // the entries keep their own range; the file then gets what they show
    {"limitsOutOfRange", kOutOfRange, 0, 0, 5000.0f, -5000.0f, 0, 3000.0, -3000.0,
     Bytes("\x00\x00\x00\x80\x3B\x45\x00\x80\x3B\xC5\x00", 11)},
    // a limit that is no number is taken as 0.0, shown and used alike, and written back so
    {"limitsNotFinite", kNanAndMinusInf, 1, 0, 0.0f, 0.0f, 1, 0.0, 0.0,
     Bytes("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x01", 11)},
    {"infiniteBesideAGoodLimit", kInfBesideGood, 0, 1, 0.0f, 250.0f, 0, 0.0, 250.0,
     Bytes("\x00\x01\x00\x00\x00\x00\x00\x00\x7A\x43\x00", 11)},
};

INSTANTIATE_TEST_SUITE_P(File, Load, ::testing::ValuesIn(kLoadCases), testing_support::CaseName());

// The switches come from state but the limits from the NUM_MIN and NUM_MAX entries: SVmin set to
// 7.0 is ignored and then overwritten with the entry's -100.5.
TEST_F(SettingsFile, SaveWritesTheSwitchesAndWhatTheEntriesShow) {
    store(kZeros);
    loadPanel();
    SetValue_Load();
    state::judge.Judge_ChkBox = 1;
    state::judge.Judge_sel = 1;
    state::judge.SVmin = 7.0f; // the stored limit is not what is saved
    SetCtrlVal(state::window.mWin, NUM_MIN, -100.5);
    SetCtrlVal(state::window.mWin, NUM_MAX, 250.0);
    SetValue_Save();
    EXPECT_EQ(stored(), kExample);
    EXPECT_EQ(state::judge.SVmin, -100.5f);
}

// The save never recreates a file or a folder that went away while running; only the next start's
// load writes a fresh file of zeros.
TEST_F(SettingsFile, AFileDeletedWhileRunningIsNotSavedAndComesBackFreshNextStart) {
    store(kExample);
    loadPanel();
    SetValue_Load();
    fs::remove(file);
    SetValue_Save();
    EXPECT_FALSE(fs::exists(file));

    fs::remove_all(folder);
    SetValue_Save();
    EXPECT_FALSE(fs::exists(folder)) << "the save never makes the folder";

    // Clears the state so the second load runs as a new start would.
    state::resetAll();
    SetValue_Load();
    EXPECT_EQ(stored(), kZeros);
    EXPECT_EQ(state::judge.Judge_ChkBox, 0);
}

// The checks require that a save which fails part-way neither truncates the old file nor leaves
// another file beside it.
TEST_F(SettingsFile, AWriteThatFailsLeavesTheOldFileWhole) {
    store(kExample);
    loadPanel();
    SetValue_Load();
    state::judge.Judge_ChkBox = 0;
    {
        // The write of the 11 bytes breaks off half-way.
        const testing_support::FileSizeLimit fiveBytes(5);
        SetValue_Save();
    }
    EXPECT_EQ(stored(), kExample);
    // The first entry's name together with a count of one shows that only the settings file is
    // left.
    EXPECT_EQ(fs::directory_iterator(folder)->path().filename(), "QV538set.cfg")
        << "no half-written file left beside it";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// A file the operator made read-only keeps the settings it holds; one that is written keeps the
// mode it had.
TEST_F(SettingsFile, TheSaveKeepsAReadOnlyFileAndTheModeOfAWrittenOne) {
    // A read-only file keeps its zeros; a writable one gets the new settings; in every case the
    // mode stays exactly as set, group bits included, and no second file is left in the folder.
    const struct {
        fs::perms mode;
        Bytes after;
    } cases[] = {{fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, kZeros},
                 {fs::perms::owner_read | fs::perms::owner_write, kExample},
                 {fs::perms::owner_all | fs::perms::group_read, kExample}};
    for (const auto& c : cases) {
        store(kZeros);
        fs::permissions(file, c.mode);
        loadPanel();
        SetValue_Load();
        state::judge.Judge_ChkBox = 1;
        state::judge.Judge_sel = 1;
        SetCtrlVal(state::window.mWin, NUM_MIN, -100.5);
        SetCtrlVal(state::window.mWin, NUM_MAX, 250.0);
        SetValue_Save();
        EXPECT_EQ(stored(), c.after) << int(c.mode);
        EXPECT_EQ(fs::status(file).permissions(), c.mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
        // Gives write permission back so the file can be removed and the next case's store can
        // write a new one.
        fs::permissions(file, fs::perms::owner_all);
        fs::remove(file);
    }
}

// A regular file where the folder belongs makes the folder impossible to create: the load keeps
// the defaults and the registry's documents folder, and the save leaves that file as it was.
TEST_F(SettingsFile, AFolderThatCannotBeMadeLeavesTheDefaultsAndSavesNothing) {
    fs::create_directories(folder.parent_path());
    std::ofstream(folder) << "a file where the folder belongs";
    loadPanel();
    SetValue_Load();
    EXPECT_EQ(state::judge.Judge_ChkBox, 0);
    EXPECT_EQ(value(CKBOX_NONE), 1);
    EXPECT_STREQ(state::link.Doc_Folder, "/home/op/Documents");
    SetValue_Save();
    EXPECT_TRUE(fs::is_regular_file(folder));
}

// There, but no file to open: nothing to read, so the values come out zero; the close cannot
// write either and leaves the folder as it found it.
TEST_F(SettingsFile, AFolderInPlaceOfTheFileGivesZerosAndStaysAFolder) {
    // Creates a directory at the file's own path.
    fs::create_directories(file);
    loadPanel();
    SetValue_Load();
    EXPECT_EQ(state::judge.Judge_ChkBox, 0);
    EXPECT_EQ(state::judge.Buzzer_ChkBox, 0);
    EXPECT_EQ(value(NUM_MIN), 0.0);
    EXPECT_EQ(value(NUM_MAX), 0.0);
    EXPECT_EQ(value(CKBOX_NONE), 1);
    EXPECT_STREQ(state::link.Doc_Folder, " ") << "the file counts as there";
    state::judge.Judge_ChkBox = 1;
    SetCtrlVal(state::window.mWin, NUM_MAX, 20.0);
    SetValue_Save();
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_TRUE(fs::is_empty(file));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "nothing left beside it";
}

// A FIFO that nobody writes, or a socket, in the file's place: start-up would wait on it for good.
// Both are there but cannot be read, as a folder; the close writes nothing into them either.
TEST_F(SettingsFile, AFifoOrASocketInPlaceOfTheFileHoldsNothingAndStaysAsItWas) {
    fs::create_directories(folder);
    // The same folder serves both passes; the path is removed at the top of each, and sock lives
    // inside the loop, so the socket of the second pass closes at the end of it.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "socket");
        fs::remove(file);
        std::optional<testing_support::BoundSocket> sock;
        if (fifo) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        } else {
            sock.emplace(file.string());
        }
        // Set beforehand, so the " " check shows the load changed it.
        std::strcpy(state::link.Doc_Folder, "/home/op/Documents");
        loadPanel();
        SetValue_Load();
        EXPECT_EQ(value(CHECK_JUDGE), 0);
        EXPECT_EQ(value(NUM_MAX), 0.0);
        EXPECT_EQ(value(CKBOX_NONE), 1);
        EXPECT_STREQ(state::link.Doc_Folder, " ") << "the file counts as there";
        state::judge.Judge_ChkBox = 1;
        SetValue_Save();
        // The type check shows the save neither replaced nor unlinked the FIFO or the socket.
        EXPECT_EQ(fs::status(file).type(), fifo ? fs::file_type::fifo : fs::file_type::socket);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// A symbolic link to itself: the presence test fails (too many levels of links). That counts as
// a file that is there, so the load makes no file of defaults in its place.
TEST_F(SettingsFile, APresenceTestThatFailsIsNoAbsentFile) {
    fs::create_directories(folder);
    // The link names itself, so resolving it fails with too many levels of links.
    fs::create_symlink("QV538set.cfg", file);
    loadPanel();
    SetValue_Load();
    EXPECT_TRUE(fs::is_symlink(file)) << "nothing written in its place";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_STREQ(state::link.Doc_Folder, " ");
    EXPECT_EQ(value(NUM_MIN), 0.0);
    EXPECT_EQ(value(CKBOX_NONE), 1);
}

// The changes a run makes before it ends: judge off and a NUM_MAX of 20.0, so the two runs below
// can tell a save from none.
const auto changeSettings = [](headless::Frontend&) {
    state::judge.Judge_ChkBox = 0;
    SetCtrlVal(state::window.mWin, NUM_MAX, 20.0);
};

TEST_F(SettingsFile, TheCloseOfTheWindowSavesTheRun) {
    publishPort("COM7");
    store(kExample);
    // A close of the window must end main with 0 and save the changed settings over kExample.
    EXPECT_EQ(runMain([](headless::Frontend& fe) {
                  changeSettings(fe);
                  fe.close(state::window.mWin);
              }),
              0);
    EXPECT_EQ(stored(), Bytes("\x00\x00\x00\x00\xC9\xC2\x00\x00\xA0\x41\x01", 11));
}

TEST_F(SettingsFile, ALostLinkEndsTheRunWithoutSaving) {
    publishPort("COM7");
    store(kExample);
    runMain([](headless::Frontend& fe) {
        changeSettings(fe);
        // A hundred ticks without an answer must make the program ask to quit with a "Connect
        // error" popup, and leave kExample unsaved over.
        fe.ticks(100); // a silent meter
        EXPECT_TRUE(fe.quitRequested());
    });
    ASSERT_FALSE(frontend.popups.empty());
    EXPECT_EQ(frontend.popups.back().title, "Connect error");
    EXPECT_EQ(stored(), kExample);
}

} // namespace
