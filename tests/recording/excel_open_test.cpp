// "Open Data": the load dialog, the registry value, the command line and the popup.
#include "panel/QV538_Monitor.h"
#include "platform/registry/registry.h"
#include "platform/ui/userint.h"
#include "platform/util/launch.h"
#include "state/state.h"
#include "tests/support/case_name.h"
#include "tests/support/system_fixture.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using testing_support::kShellFolders;

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Registry key read under HKLM; its Path value is the folder, and the program started is that
// value with Excel.exe appended directly, as the partExample case shows.
const char* const kExcelKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe\\";

// SetUp seeds the documents folder, loads the panel and installs a spawner that records each argv
// in place of a real start and returns spawnResult.
class ExcelOpen : public testing_support::SystemFixture {
protected:
    std::vector<Args> started;
    // Returned by the recording spawner; -1 makes the start fail so the popup path can be checked.
    int spawnResult = 0;

    void SetUp() override {
        // This Personal value is the folder the first dialog proposes and the value Doc_Folder
        // starts from.
        registryStore.set(REGKEY_HKCU, kShellFolders, "Personal",
                          std::string("/home/op/Documents"));
        loadPanel();
        // Each launch attempt lands here, so started holds one argv per attempt in call order.
        util::installSpawner([this](const Args& argv) {
            started.push_back(argv);
            return spawnResult;
        });
    }
    // Dropping the lambda before the fixture goes away matters because it captures this.
    void TearDown() override { util::installSpawner({}); }

    void publishFolder(const std::string& folder) {
        registryStore.set(REGKEY_HKLM, kExcelKey, "Path", folder);
    }
    // Queues the fake front end's answer to the next file dialog, where nullopt stands for a
    // cancel, then commits the Open button so the dialog is asked for.
    void openData(std::optional<std::string> answer) {
        frontend.fileAnswers.push_back(std::move(answer));
        frontend.commit(state::window.mWin, SW_OPEN);
    }
    // A missing program and a failed start both end in this one popup.
    void expectNotInstalledPopup() {
        ASSERT_EQ(frontend.popups.size(), 1u);
        EXPECT_EQ(frontend.popups[0].title, "Excel.exe not found");
        EXPECT_EQ(frontend.popups[0].message, "Not install excel program !!!");
    }
};

TEST_F(ExcelOpen, AsksForACsvFileToLoadInTheDocumentsFolder) {
    openData(std::nullopt);
    ASSERT_EQ(frontend.fileDialogs.size(), 1u);
    const ui::FileDialogRequest& d = frontend.fileDialogs[0];
    EXPECT_EQ(d.directory, "/home/op/Documents");
    EXPECT_EQ(d.fileSpec, "*.csv");
    EXPECT_EQ(d.typeList, "*.csv");
    EXPECT_EQ(d.title, "Name of file to load for Excel");
    EXPECT_EQ(d.buttonLabel, 3);
    EXPECT_FALSE(d.restrictDirectory);
    EXPECT_TRUE(d.restrictExtension);
    EXPECT_TRUE(d.allowCancel);
    EXPECT_FALSE(d.allowMakeDirectory);
}

// Trace: Doc_Folder starts as /home/op/Documents; a cancel keeps it, a chosen file turns it into a
// single blank, and the third dialog is then proposed with that blank.
TEST_F(ExcelOpen, CancelChangesNothingSoTheNextDialogProposesTheSameFolder) {
    publishFolder("C:\\Office\\");
    openData(std::nullopt);
    EXPECT_STREQ(state::link.Doc_Folder, "/home/op/Documents");
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(frontend.popups.empty());
    openData("/home/op/Documents/R1.csv");
    ASSERT_EQ(frontend.fileDialogs.size(), 2u);
    EXPECT_EQ(frontend.fileDialogs[1].directory, "/home/op/Documents");
    EXPECT_STREQ(state::link.Doc_Folder, " ");
    openData(std::nullopt);
    EXPECT_EQ(frontend.fileDialogs[2].directory, " ");
}

// Right click and key press are delivered straight to SW_OPEN; neither may reach the dialog, only
// a commit does.
TEST_F(ExcelOpen, OnlyTheCommitOpensTheDialog) {
    for (const int event : {EVENT_RIGHT_CLICK, EVENT_KEYPRESS}) {
        ui::deliverControlEvent(state::window.mWin, SW_OPEN, event);
    }
    EXPECT_TRUE(frontend.fileDialogs.empty());
}

// One command-line case: the Path value, the file answered in the dialog and the exact argv the
// spawner must receive, program first.
struct LineCase {
    const char* name;
    std::string folder;
    std::string chosen;
    Args argv;
};

// gtest uses this to print a parameter; printing only the name keeps the 127- and 259-character
// strings out of test names and messages.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLine : public ExcelOpen, public ::testing::WithParamInterface<LineCase> {};

// The chosen name must arrive as one argv element however many blanks, quotes or shell characters
// it holds.
TEST_P(CommandLine, StartsTheProgramWithTheChosenFileAsOneArgument) {
    publishFolder(GetParam().folder);
    openData(GetParam().chosen);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], GetParam().argv);
    EXPECT_TRUE(frontend.popups.empty());
}

// 127 characters with the closing backslash, so with its terminator the folder just fits 128
// bytes; the test below shows that 128 characters no longer fit.
const std::string kFolder127 = "C:\\" + std::string(123, 'f') + "\\";   // 3 + 123 + 1
const std::string kChosen259 = "D:\\" + std::string(252, 'd') + ".csv"; // 3 + 252 + 4

const LineCase kLineCases[] = {
    {"partExample",
     "C:\\Office\\",
     "D:\\Data\\R230216-0905-07.csv",
     {"C:\\Office\\Excel.exe", "D:\\Data\\R230216-0905-07.csv"}},
    {"blanks",
     "C:\\Office\\",
     "D:\\My Data\\R 1.csv",
     {"C:\\Office\\Excel.exe", "D:\\My Data\\R 1.csv"}},
    {"shellCharactersAndQuotes",
     "/opt/calc/",
     "/home/op/a \"b\"; $(touch x) `id` | c\\.csv",
     {"/opt/calc/Excel.exe", "/home/op/a \"b\"; $(touch x) `id` | c\\.csv"}},
    {"longest", kFolder127, kChosen259, {kFolder127 + "Excel.exe", kChosen259}},
};

INSTANTIATE_TEST_SUITE_P(Open, CommandLine, ::testing::ValuesIn(kLineCases),
                         testing_support::CaseName());

// With no Path value, and then with one too long to read, the start is replaced by the popup, yet
// the chosen file still blanks Doc_Folder.
TEST_F(ExcelOpen, NoReadableRegistryValueGivesThePopupAndBlanksTheFolderAllTheSame) {
    openData("D:\\Data\\R1.csv");
    expectNotInstalledPopup();
    EXPECT_TRUE(started.empty());
    EXPECT_STREQ(state::link.Doc_Folder, " ");

    frontend.popups.clear();
    publishFolder(std::string(128, 'f')); // does not fit the 128 bytes with its terminator
    openData("D:\\Data\\R1.csv");
    expectNotInstalledPopup();
    EXPECT_TRUE(started.empty());
}

// The spawner is still called once; its -1 alone turns the start into the popup.
TEST_F(ExcelOpen, AFailingStartGivesThePopup) {
    publishFolder("C:\\Office\\");
    spawnResult = -1;
    openData("D:\\Data\\R1.csv");
    EXPECT_EQ(started.size(), 1u);
    expectNotInstalledPopup();
}

// With the real start, C:\Office joined to Excel.exe gives C:\OfficeExcel.exe, which does not
// exist, so the start fails into the popup.
TEST_F(ExcelOpen, AFolderWithoutItsClosingBackslashNamesNoProgram) {
    util::installSpawner({});
    publishFolder("C:\\Office");
    openData("D:\\Data\\R1.csv");
    expectNotInstalledPopup();
}

// The spreadsheet, handed a FIFO, waits on it and shows nothing: only a plain file is handed
// over, and the operator is told why another is not, as when a data file cannot be saved.
TEST_F(ExcelOpen, OnlyAPlainFileIsHandedToTheSpreadsheet) {
    publishFolder("/opt/calc/");
    const fs::path dir = testing_support::makeTempDir("qv-excel-plain");
    // A named pipe with a .csv name, so the extension alone cannot tell it from a data file.
    ASSERT_EQ(mkfifo((dir / "fifo.csv").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.csv");
    std::ofstream(dir / "plain.csv") << "x\n";
    const struct {
        std::string chosen;
        const char* reason; // nullptr: started
    } cases[] = {
        {(dir / "fifo.csv").string(), "Not a regular file"},
        {"/dev/null", "Not a regular file"},
        {(dir / "folder.csv").string(), "Is a directory"},
        {(dir / "plain.csv").string(), nullptr},
    };
    // Starts and popups are cleared per case so each check sees only what that choice caused.
    for (const auto& c : cases) {
        started.clear();
        frontend.popups.clear();
        openData(c.chosen);
        if (c.reason == nullptr) {
            EXPECT_EQ(started, (std::vector<Args>{{"/opt/calc/Excel.exe", c.chosen}}));
            EXPECT_TRUE(frontend.popups.empty()) << c.chosen;
            continue;
        }
        EXPECT_TRUE(started.empty()) << c.chosen;
        ASSERT_EQ(frontend.popups.size(), 1u) << c.chosen;
        EXPECT_EQ(frontend.popups[0].title, "Data file not opened");
        EXPECT_EQ(frontend.popups[0].message, "Could not open " + c.chosen + ":\n" + c.reason);
        EXPECT_STREQ(state::link.Doc_Folder, " ") << "a file was chosen all the same";
    }
    fs::remove_all(dir);
}

// The real start: a program standing in for Excel.exe writes down the arguments it was given.
TEST_F(ExcelOpen, AFileNameFullOfShellCharactersOpensAsThatOneFileAndRunsNothing) {
    // With the empty spawner the start is real; the recorder copied in as Excel.exe writes the
    // arguments it gets to the file named by QV_ARGV_OUT.
    util::installSpawner({});
    const fs::path dir = testing_support::makeTempDir("qv-excel");
    fs::create_directories(dir / "My Office");
    fs::copy_file(QV_ARGV_RECORDER, dir / "My Office" / "Excel.exe");
    const fs::path out = dir / "argv.txt";
    setenv("QV_ARGV_OUT", out.c_str(), 1);
    // If any shell read this name, the semicolon or the $( ) would run touch and create ran or
    // ran2 in dir.
    const std::string chosen = dir.string() + "/R 1; touch " + dir.string() + "/ran $(touch " +
                               dir.string() + "/ran2) \"q\" a\\.csv";
    publishFolder(dir.string() + "/My Office/");
    openData(chosen);
    // The recorder may finish after openData returns, so this polls for up to 500 x 10 ms = 5 s
    // for its output.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    unsetenv("QV_ARGV_OUT");
    std::ifstream in(out);
    Args lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Exactly one line equal to the chosen name proves one argument, unsplit and unchanged.
    EXPECT_EQ(lines, Args{chosen});
    EXPECT_FALSE(fs::exists(dir / "ran"));
    EXPECT_FALSE(fs::exists(dir / "ran2"));
    EXPECT_TRUE(frontend.popups.empty());
    fs::remove_all(dir);
}

} // namespace

namespace {

// Where the dialog opens for a default folder that names no folder: the folder a dialog of the
// program last chose in, kept in the state folder across runs, else the documents folder, else
// the home folder; never the working directory.
TEST_F(ExcelOpen, ABlankFolderOpensTheLastChosenFolderElseTheDocumentsFolder) {
    // Every folder lives under dataHome.dir, and the kept last folder is read from root/state, so
    // the run leaves the real home and state untouched.
    const std::string root = dataHome.dir;
    for (const char* f : {"/docs", "/picked", "/home"}) fs::create_directory(root + f);
    std::ofstream(root + "/picked/a.csv") << "x\n";
    registryStore.set(REGKEY_HKCU, kShellFolders, "Personal", root + "/docs");
    const char* oldHome = std::getenv("HOME");
    // HOME is saved because the test rewrites it for the last fallback and sets it back at the
    // end.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    setenv("HOME", (root + "/home").c_str(), 1);
    std::vector<std::string> opened;
    auto dialog = [&](std::optional<std::string> answer) {
        // Blanking Doc_Folder before every dialog makes the folder chain decide; .folder is where
        // the fake dialog opened, while .directory keeps the blank asked for.
        std::strcpy(state::link.Doc_Folder, " ");
        openData(std::move(answer));
        opened.push_back(frontend.fileDialogs.back().folder);
    };
    dialog(root + "/picked/a.csv"); // nothing kept yet: the documents folder
    dialog(std::nullopt);           // the folder of that choice, as a later run finds it
    const std::string kept = root + "/state/qv538-monitor/last-dialog-folder";
    std::string keptText;
    // Using '\0' as the delimiter reads the whole kept file, so its trailing newline stays in
    // keptText.
    std::getline(std::ifstream(kept), keptText, '\0');
    fs::remove_all(root + "/picked"); // gone: the documents folder again
    dialog(std::nullopt);
    // With the picked folder gone and Personal naming no folder, only HOME is left.
    registryStore.set(REGKEY_HKCU, kShellFolders, "Personal", root + "/no-such");
    dialog(std::nullopt);
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(opened, (std::vector<std::string>{root + "/docs", root + "/picked", root + "/docs",
                                                root + "/home"}));
    EXPECT_EQ(keptText, root + "/picked\n");
    EXPECT_EQ(frontend.fileDialogs[0].directory, " ");
}

} // namespace
