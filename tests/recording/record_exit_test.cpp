// Closing the window or losing the link during a recording: the recording is not lost.
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/util/dialog_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/recording/recording_fixture.h"

#include <cstring>
#include <filesystem>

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
// name in the save dialog's folder and stderr names it.
class SystemClose : public RecordingAtExit {
protected:
    void SetUp() override {
        RecordingAtExit::SetUp();
        for (const char* folder : {"docs", "last"}) std::filesystem::create_directory(file(folder));
        useFolder(file("docs"));
        for (int t = 0; t < 20; ++t) tickWith(77);
        testing::internal::CaptureStderr();
    }
    static void useFolder(const std::string& folder) {
        std::strcpy(state::link.Doc_Folder, folder.c_str());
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
    useFolder(" ");
    dialog_state::rememberFolder(file("last"));
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Recording saved as " + file("last/R240305-1407-09.csv") + "\n");
    EXPECT_EQ(lines(file("last/R240305-1407-09.csv")).size(), 16u);
}

// Nobody can answer the popup: stderr tells why the file is missing, and the end goes on.
TEST_F(SystemClose, AFileThatCannotBeWrittenIsReportedOnStderr) {
    std::filesystem::create_directory(file("docs/R240305-1407-09.csv"));
    ui::requestSystemClose();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Recording not saved: could not write " +
                                                          file("docs/R240305-1407-09.csv") +
                                                          ": Is a directory\n");
    EXPECT_TRUE(frontend.popups.empty());
    EXPECT_EQ(log.back(), "quit");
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

} // namespace
