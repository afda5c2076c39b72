// The store rolls over at 12000 codes, also when a trigger capture stores the last one; the meter
// switching off or ending a loading phase during a recording.
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/recording/recording_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace frames;

namespace {

class Rollover : public recording_test::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        startTimer();
        ready(kDcX1);
        setControl(NUM_recTIME, 0.1);
        press(SW_RECORD);
    }
    void ticks(int n) {
        for (int t = 0; t < n; ++t) ASSERT_TRUE(tickWith(123));
    }
    // The clock when the next dialog opens: the stamp of the chunk after it.
    void atDialogClockIs(int hour, int minute, int second) {
        frontend.onFileDialog = [this, hour, minute, second](const ui::FileDialogRequest&) {
            clock.hour = hour, clock.minute = minute, clock.second = second;
        };
    }
};

TEST_F(Rollover, At12000CodesTheChunkIsWrittenUnderACNameAndTheRecordingGoesOn) {
    atDialogClockIs(14, 27, 10);
    answer("chunk1.csv");
    ticks(11999);
    EXPECT_TRUE(frontend.fileDialogs.empty());
    ticks(1);
    EXPECT_EQ(fileDialogNames(), (std::vector<std::string>{"C240305-1407-09.csv"}));
    const auto l = lines(file("chunk1.csv"));
    ASSERT_EQ(l.size(), 14u + 12000u);
    EXPECT_EQ(l[2], "Start Time:,2024.03.05 14:07,");
    EXPECT_EQ(l[6], "Data Counts:,12000,");
    EXPECT_EQ(l[7], "Measured Time:,20 [Min] 0 [Sec],");
    EXPECT_EQ(l.back(), " 12000, N , 12.3 ,    ,    ,");
    EXPECT_EQ(text(TEXTMSG_FNAME), "C240305-1427-10.csv");
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "0");
    EXPECT_EQ(state::rec.recording_data, 1);
    EXPECT_TRUE(control(TIMER).enabled);

    atDialogClockIs(15, 0, 0);
    answer("chunk2.csv");
    ticks(12000);
    EXPECT_EQ(fileDialogNames(),
              (std::vector<std::string>{"C240305-1407-09.csv", "C240305-1427-10.csv"}));
    const auto l2 = lines(file("chunk2.csv"));
    ASSERT_EQ(l2.size(), 14u + 12000u);
    EXPECT_EQ(l2[2], "Start Time:,2024.03.05 14:27,");
    EXPECT_EQ(text(TEXTMSG_FNAME), "C240305-1500-00.csv");
}

// A signal while the rollover's dialog is open: as at any close without a dialog, the chunk's
// name, already taken by an earlier file, is left to that file.
TEST_F(Rollover, AtASignalTheChunkGoesBesideAFileOfItsName) {
    std::filesystem::create_directory(file("docs"));
    std::strcpy(state::link.Doc_Folder, file("docs").c_str());
    std::ofstream(file("docs/C240305-1407-09.csv")) << "earlier chunk\n";
    frontend.onFileDialog = [](const ui::FileDialogRequest&) { ui::requestSystemClose(); };
    ticks(11999);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(tickWith(123)) << "the close ended the loop";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Recording saved as " + file("docs/C240305-1407-09-2.csv") + "\n");
    EXPECT_EQ(contents(file("docs/C240305-1407-09.csv")), "earlier chunk\n");
    const auto l = lines(file("docs/C240305-1407-09-2.csv"));
    ASSERT_EQ(l.size(), 14u + 12000u);
    EXPECT_EQ(l.back(), " 12000, N , 12.3 ,    ,    ,");
}

TEST_F(Rollover, CancelledDialogDropsTheChunkAndTheRecordingGoesOn) {
    cancel();
    ticks(12000);
    EXPECT_EQ(frontend.fileDialogs.size(), 1u);
    EXPECT_EQ(state::rec.recording_data, 1);
    EXPECT_EQ(state::rec.data_count, 0);
    ticks(5);
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "5");
}

// A path too long for the dialog keeps the chunk: the operator is told and chooses again.
TEST_F(Rollover, APathTooLongKeepsTheChunkForTheNextChoice) {
    frontend.fileAnswers.push_back("/" + std::string(300, 'p') + ".csv");
    answer("chunk.csv");
    ticks(12000);
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].message, "The chosen path is too long: at most 259 bytes.");
    EXPECT_EQ(fileDialogNames(),
              (std::vector<std::string>{"C240305-1407-09.csv", "C240305-1407-09.csv"}));
    const auto l = lines(file("chunk.csv"));
    ASSERT_EQ(l.size(), 14u + 12000u);
    EXPECT_EQ(l.back(), " 12000, N , 12.3 ,    ,    ,");
    EXPECT_EQ(state::rec.recording_data, 1);
}

// The rollover writes all 12000 rows first; the error stop then finds the store empty.
TEST_F(Rollover, ErrorAtThe12000thCodeGivesOneFileNotTwo) {
    answer("chunk.csv");
    answer("second.csv");
    ticks(11999);
    serial.feed(status(kDcX1, 3));
    ticks(1);
    EXPECT_EQ(frontend.fileDialogs.size(), 1u);
    EXPECT_EQ(lines(file("chunk.csv")).size(), 14u + 12000u);
    EXPECT_EQ(contents(file("second.csv")), "(none)");
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_EQ(text(TEXTMSG_FNAME), "   ");
}

// A record cycle of 0.2 s, the trigger armed: a capture half a cycle on stores the 12000th code.
class CaptureRollover : public recording_test::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        startTimer();
        ready(kDcX1);
        setControl(NUM_recTIME, 0.2);
        press(SW_TRIG);
        press(SW_RECORD);
    }
    void ticks(int n) {
        for (int t = 0; t < n; ++t) ASSERT_TRUE(tickWith(123));
    }
};

// The capture is counted as a trigger row of the chunk it ends; the next chunk counts only its
// own and stores its first code a whole cycle after the rollover.
TEST_F(CaptureRollover, TheCaptureBelongsToItsChunkAndTheNextStartsAfresh) {
    ticks(23999);
    ASSERT_EQ(text(TEXTMSG_DATACOUNT), "11999");
    answer("chunk.csv");
    frontend.key(win(), VAL_F9_VKEY);
    const auto l = lines(file("chunk.csv"));
    ASSERT_EQ(l.size(), 14u + 12000u);
    EXPECT_EQ(l[6], "Data Counts:,12000,");
    EXPECT_EQ(l[7], "Measured Time:,39 [Min] 59 [Sec],");
    EXPECT_EQ(l.back(), " 12000, N , 12.3 ,    , T ,");
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "0");

    ticks(1);
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "0");
    ticks(19);
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "10");
    answer("chunk2.csv");
    press(SW_RECORD);
    const auto l2 = lines(file("chunk2.csv"));
    ASSERT_EQ(l2.size(), 14u + 10u);
    EXPECT_EQ(l2[7], "Measured Time:,0 [Min] 2 [Sec],");
}

TEST_F(Rollover, MeterOffEndsTheRecordingWithoutAFileAndGivesTheAutomaticPowerOffBack) {
    ticks(30);
    serial.feed(status(kOff));
    ticks(3);
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_TRUE(frontend.fileDialogs.empty());
    EXPECT_EQ(text(TEXTMSG_REC2), "START");
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C6 37 02 C5 38");
}

// Dropped silently: no file, no toggle, the store emptied.
TEST_F(Rollover, LoadingEndDropsTheRecording) {
    ticks(30);
    serial.feed(join({status(kDcX1 | kLoading), status(kDcX1)}));
    ticks(3);
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_EQ(state::rec.data_count, 0);
    EXPECT_TRUE(frontend.fileDialogs.empty());
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C6 37");
    EXPECT_FALSE(dimmed(NUM_recTIME));
}

} // namespace
