// Closing the window or losing the link during a recording: the recording is not lost.
#include "panel/QV538_Monitor.h"
#include "platform/registry/registry.h"
#include "platform/ui/frontend.h"
#include "platform/util/dialog_state.h"
#include "recording/record_steps.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/recording/recording_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/file_call_faults.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>

using namespace frames;

namespace {

class RecordingAtExit : public recording_test::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        startTimer();
        ready(kDcX1);
        press(SW_RECORD);
    }
    std::vector<std::string> logFrom(std::size_t at) const {
        return std::vector<std::string>(log.begin() + static_cast<long>(at), log.end());
    }
};

// The close ends the recording as STOP does, and the meter gets its automatic power-off back
// before the port closes; no tick runs after that.
TEST_F(RecordingAtExit, CloseOffersTheFileAndSendsTheToggleBeforeThePortCloses) {
    for (int t = 0; t < 20; ++t) tickWith(77);
    answer("closed.csv");
    const std::size_t at = log.size();
    frontend.close(win());
    EXPECT_EQ(logFrom(at), (std::vector<std::string>{
                               "timer off", "file dialog Name of File to Save", "timer on",
                               "timer off", "write 02 C5 38", "FlushInQ", "CloseCom", "quit"}));
    const auto l = lines(file("closed.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[15], " 2, N , 7.7 ,    ,    ,");
    EXPECT_FALSE(control(TIMER).enabled);
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C5 38"); // in place of the poll queued at tick 20
}

// START's toggle had not left yet: the meter never switched its automatic power-off off.
TEST_F(RecordingAtExit, CloseRightAfterStartSendsNothing) {
    const std::size_t at = log.size();
    frontend.close(win());
    EXPECT_EQ(logFrom(at),
              (std::vector<std::string>{"timer off", "FlushOutQ", "FlushInQ", "CloseCom", "quit"}));
    EXPECT_EQ(writtenHex(), "");
    EXPECT_EQ(state::rec.recording_data, 0);
}

TEST_F(RecordingAtExit, CloseAfterStopBeforeTheNextTickStillSendsTheToggle) {
    for (int t = 0; t < 10; ++t) tickWith(77);
    cancel();
    press(SW_RECORD);
    frontend.close(win());
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C5 38");
}

// After the popup the file is offered; nothing more goes to the meter and the timer stays off.
TEST_F(RecordingAtExit, LostLinkOffersTheFileAfterThePopup) {
    for (int t = 0; t < 20; ++t) tickWith(77);
    answer("lost.csv");
    const std::size_t at = log.size();
    EXPECT_EQ(ticksFeeding(20, {}), 15);
    EXPECT_EQ(logFrom(at),
              (std::vector<std::string>{"write 02 C6 37", "timer off", "popup Connect error",
                                        "file dialog Name of File to Save", "timer on", "timer off",
                                        "quit"}));
    const auto l = lines(file("lost.csv"));
    ASSERT_EQ(l.size(), 17u);
    EXPECT_EQ(l[6], "Data Counts:,3,");
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C6 37");
    EXPECT_FALSE(control(TIMER).enabled);
}

// The system ends the program (a signal): no dialog is shown, the recording goes to its proposed
// name in the save dialog's folder and stderr names it. When that folder cannot take it, the
// documents folder, then the home folder are tried.
class SystemClose : public RecordingAtExit {
protected:
    std::string home = dataHome.dir + "/home";
    testing_support::FileCallFaults faults;

    void SetUp() override {
        RecordingAtExit::SetUp();
        for (const char* folder : {"docs", "last"}) std::filesystem::create_directory(file(folder));
        registryStore.set(REGKEY_HKCU, testing_support::kShellFolders, "Personal", file("docs"));
        useFolder(file("docs"));
        for (int t = 0; t < 20; ++t) tickWith(77);
        testing::internal::CaptureStderr();
    }
    static void useFolder(const std::string& folder) {
        std::strcpy(state::link.Doc_Folder, folder.c_str());
    }
    // The folder as last used by a dialog, the save's own default folder naming none.
    static void lastUsed(const std::string& folder) {
        useFolder(" ");
        dialog_state::rememberFolder(folder);
    }
    static std::size_t entries(const std::string& folder) {
        return std::size_t(std::distance(std::filesystem::directory_iterator(folder),
                                         std::filesystem::directory_iterator()));
    }
};

TEST_F(SystemClose, TheRecordingIsWrittenWithoutADialogAndTheToggleLeavesBeforeThePortCloses) {
    const std::size_t at = log.size();
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Recording saved as " + file("docs/R240305-1407-09.csv") + "\n");
    EXPECT_EQ(logFrom(at),
              (std::vector<std::string>{"end modal", "timer off", "timer on", "timer off",
                                        "write 02 C5 38", "FlushInQ", "CloseCom", "quit"}));
    EXPECT_TRUE(frontend.fileDialogs.empty());
    const auto l = lines(file("docs/R240305-1407-09.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[15], " 2, N , 7.7 ,    ,    ,");
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C5 38");
}

// A default folder that names no folder: the folder a dialog last used, as the dialog would.
TEST_F(SystemClose, ABlankFolderWritesWhereTheLastDialogWas) {
    lastUsed(file("last"));
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Recording saved as " + file("last/R240305-1407-09.csv") + "\n");
    EXPECT_EQ(lines(file("last/R240305-1407-09.csv")).size(), 16u);
}

// The stick last written to is full now: the rows go to the documents folder, and stderr says
// why they are not where the operator looks first.
TEST_F(SystemClose, AFullLastFolderGivesTheRowsToTheDocumentsFolder) {
    lastUsed(file("last"));
    faults.fullFolders = {file("last")};
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording not saved as " +
                                                          file("last/R240305-1407-09.csv") +
                                                          ": No space left on device\n"
                                                          "Recording saved as " +
                                                          file("docs/R240305-1407-09.csv") + "\n");
    EXPECT_EQ(lines(file("docs/R240305-1407-09.csv")).size(), 16u);
    EXPECT_EQ(entries(file("last")), 0u) << "nothing left in the full folder";
}

// A folder that exists, but whose path with the proposed name would be longer than any path the
// dialogs give back (the operator could never open that file with Open Data).
TEST_F(SystemClose, AFolderTooLongForTheNameGivesTheRowsToTheDocumentsFolder) {
    std::string deep = file("d"); // to 245 characters in folders of at most 50
    while (deep.size() + 53 <= 245) deep += "/" + std::string(50, 'd');
    deep += "/" + std::string(245 - deep.size() - 1, 'd');
    std::filesystem::create_directories(deep);
    lastUsed(deep);
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording not saved as " + deep +
                                                          "/R240305-1407-09.csv" +
                                                          ": the path is longer than 259 bytes\n"
                                                          "Recording saved as " +
                                                          file("docs/R240305-1407-09.csv") + "\n");
    EXPECT_EQ(lines(file("docs/R240305-1407-09.csv")).size(), 16u);
    EXPECT_TRUE(std::filesystem::is_empty(deep));
}

struct PathLength {
    const char* name;
    std::size_t bytes; // of the path with the proposed name
    bool there;        // written in that folder, else in the documents folder
};

void PrintTo(const PathLength& row, std::ostream* os) {
    *os << row.name;
}

class LongestPath : public SystemClose, public testing::WithParamInterface<PathLength> {};

// The same limit as the dialogs': 259 bytes are written where the last dialog was, 260 are not.
TEST_P(LongestPath, TakesUpTo259BytesInTheLastFolder) {
    const std::string name = "/R240305-1407-09.csv"; // 20 bytes
    std::string deep = file("d");
    while (deep.size() + 51 + name.size() < GetParam().bytes) deep += "/" + std::string(50, 'd');
    deep += "/" + std::string(GetParam().bytes - name.size() - deep.size() - 1, 'd');
    ASSERT_EQ((deep + name).size(), GetParam().bytes);
    std::filesystem::create_directories(deep);
    lastUsed(deep);
    ui::requestSystemClose();
    const std::string docs = file("docs") + name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              GetParam().there ? "Recording saved as " + deep + name + "\n"
                               : "Recording not saved as " + deep + name +
                                     ": the path is longer than 259 bytes\n"
                                     "Recording saved as " +
                                     docs + "\n");
    EXPECT_EQ(lines(GetParam().there ? deep + name : docs).size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(Bytes, LongestPath,
                         testing::Values(PathLength{"Fits259", 259, true},
                                         PathLength{"TooLong260", 260, false}),
                         testing_support::CaseName());

// The default folder is the documents folder: tried once, then the home folder.
TEST_F(SystemClose, WhatTheDocumentsFolderCannotTakeGoesToTheHomeFolder) {
    faults.fullFolders = {file("docs")};
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording not saved as " +
                                                          file("docs/R240305-1407-09.csv") +
                                                          ": No space left on device\n"
                                                          "Recording saved as " +
                                                          home + "/R240305-1407-09.csv\n");
    EXPECT_EQ(lines(home + "/R240305-1407-09.csv").size(), 16u);
}

// Whatever holds the proposed name keeps it (a recording of an hour that the clock ran through
// twice, a copied folder): the rows go to the first free name beside it.
struct Taker {
    const char* name;
    void (*make)(const std::filesystem::path& at);
    std::filesystem::file_type type;
};

void PrintTo(const Taker& taker, std::ostream* os) {
    *os << taker.name;
}

const Taker kTakers[] = {
    {"File", [](const std::filesystem::path& at) { std::ofstream(at) << "earlier rows\n"; },
     std::filesystem::file_type::regular},
    {"DanglingLink",
     [](const std::filesystem::path& at) { std::filesystem::create_symlink("gone.csv", at); },
     std::filesystem::file_type::symlink},
    {"Folder", [](const std::filesystem::path& at) { std::filesystem::create_directory(at); },
     std::filesystem::file_type::directory},
};

class TakenName : public SystemClose, public testing::WithParamInterface<Taker> {
protected:
    std::string taken, beside;

    void SetUp() override {
        SystemClose::SetUp();
        taken = file("docs/R240305-1407-09.csv");
        beside = file("docs/R240305-1407-09-2.csv");
    }
    void expectTakerAsItWas() {
        EXPECT_EQ(std::filesystem::symlink_status(taken).type(), GetParam().type);
        if (GetParam().type == std::filesystem::file_type::regular) {
            EXPECT_EQ(contents(taken), "earlier rows\n");
        }
        if (GetParam().type == std::filesystem::file_type::directory) {
            EXPECT_TRUE(std::filesystem::is_empty(taken));
        }
    }
};

TEST_P(TakenName, TheRowsGoBesideIt) {
    GetParam().make(taken);
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording saved as " + beside + "\n");
    expectTakerAsItWas();
    const auto l = lines(beside);
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[15], " 2, N , 7.7 ,    ,    ,");
    EXPECT_EQ(entries(file("docs")), 2u) << "nothing left beside them";
}

// The name is free when looked at and taken a moment later, by another program: that one keeps
// it all the same.
TEST_P(TakenName, ANameTakenJustBeforeTheMoveIsNotReplaced) {
    faults.beforeNewName = [&](const char* name) {
        if (name == taken) GetParam().make(taken);
    };
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording saved as " + beside + "\n");
    expectTakerAsItWas();
    EXPECT_EQ(lines(beside).size(), 16u);
}

INSTANTIATE_TEST_SUITE_P(By, TakenName, testing::ValuesIn(kTakers), testing_support::CaseName());

TEST_F(SystemClose, TwoSavesInOneSecondGiveTwoFilesAndTheThirdTakesMinus3) {
    const auto& r = state::rec;
    const std::string name = r.file_name;
    const std::vector<int32_t> rows(r.data_buf, r.data_buf + r.data_count);
    for (int save = 0; save < 3; ++save) {
        std::strcpy(state::rec.file_name, name.c_str());
        std::copy(rows.begin(), rows.end(), state::rec.data_buf);
        state::rec.data_count = uint16_t(rows.size());
        if (save == 0) {
            ui::requestSystemClose();
        } else {
            File_save();
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Recording saved as " + file("docs/R240305-1407-09.csv") +
                  "\n"
                  "Recording saved as " +
                  file("docs/R240305-1407-09-2.csv") +
                  "\n"
                  "Recording saved as " +
                  file("docs/R240305-1407-09-3.csv") + "\n");
    for (const char* f :
         {"R240305-1407-09.csv", "R240305-1407-09-2.csv", "R240305-1407-09-3.csv"}) {
        const auto l = lines(file(std::string("docs/") + f));
        ASSERT_EQ(l.size(), 16u) << f;
        EXPECT_EQ(l[15], " 2, N , 7.7 ,    ,    ,") << f;
    }
}

// "-2" that would pass the dialogs' limit is no name: the next folder takes the rows.
TEST_F(SystemClose, ANameBesideThatIsTooLongMovesToTheNextFolder) {
    const std::string name = "/R240305-1407-09.csv"; // 20 bytes
    std::string deep = file("d");
    while (deep.size() + 51 + name.size() < 259) deep += "/" + std::string(50, 'd');
    deep += "/" + std::string(259 - name.size() - deep.size() - 1, 'd');
    std::filesystem::create_directories(deep);
    std::ofstream(deep + name) << "earlier rows\n";
    lastUsed(deep);
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording not saved as " + deep + name +
                                                          ": no free name beside it\n"
                                                          "Recording saved as " +
                                                          file("docs") + name + "\n");
    EXPECT_EQ(contents(deep + name), "earlier rows\n");
    EXPECT_EQ(entries(deep), 1u);
}

// Nobody can answer a popup: stderr tells where each try failed and that the rows are lost, and
// the end goes on.
TEST_F(SystemClose, WhenNoFolderTakesTheRowsStderrSaysWhyForEach) {
    lastUsed(file("last"));
    faults.fullFolders = {file("last"), file("docs"), home};
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Recording not saved as " + file("last/R240305-1407-09.csv") +
                  ": No space left on device\n"
                  "Recording not saved as " +
                  file("docs/R240305-1407-09.csv") +
                  ": No space left on device\n"
                  "Recording not saved as " +
                  home +
                  "/R240305-1407-09.csv: No space left on device\n"
                  "Recording not saved: no folder could take R240305-1407-09.csv\n");
    EXPECT_TRUE(frontend.popups.empty());
    EXPECT_EQ(log.back(), "quit");
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C5 38");
}

// The signal comes while STOP's save dialog is open: the dialog is ended, its answer is nobody's,
// the file goes to the proposed name, and the close follows once STOP has returned.
TEST_F(SystemClose, WhileTheSaveDialogIsOpenTheDialogEndsAndTheFileIsWritten) {
    answer("chosen.csv");
    frontend.onFileDialog = [](const ui::FileDialogRequest&) { ui::requestSystemClose(); };
    const std::size_t at = log.size();
    press(SW_RECORD);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Recording saved as " + file("docs/R240305-1407-09.csv") + "\n");
    EXPECT_EQ(logFrom(at),
              (std::vector<std::string>{"timer off", "file dialog Name of File to Save",
                                        "end modal", "timer on", "timer off", "write 02 C5 38",
                                        "FlushInQ", "CloseCom", "quit"}));
    EXPECT_FALSE(std::filesystem::exists(file("chosen.csv")));
    EXPECT_EQ(lines(file("docs/R240305-1407-09.csv")).size(), 16u);
}

// The operator chose a folder that is full; the signal comes while the "not saved" popup is up.
// The rows keep the chosen name and go to the documents folder.
TEST_F(SystemClose, WhileTheNotSavedPopupIsUpTheRowsGoToTheDocumentsFolder) {
    std::filesystem::create_directory(file("full"));
    faults.fullFolders = {file("full")};
    answer("full/chosen.csv");
    frontend.onPopup = [](const headless::Popup&) { ui::requestSystemClose(); };
    press(SW_RECORD);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording not saved as " +
                                                          file("full/chosen.csv") +
                                                          ": No space left on device\n"
                                                          "Recording saved as " +
                                                          file("docs/chosen.csv") + "\n");
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].title, "Data file not saved");
    EXPECT_EQ(frontend.fileDialogs.size(), 1u);
    EXPECT_EQ(lines(file("docs/chosen.csv")).size(), 16u);
    EXPECT_EQ(entries(file("full")), 0u);
    EXPECT_EQ(log.back(), "quit");
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C5 38");
}

} // namespace
