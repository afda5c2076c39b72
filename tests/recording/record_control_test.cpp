// START and STOP on the record button, the record cycle, the lock, the automatic power-off
// toggle and the kind of recording, on the headless front end with the fake meter.
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/recording/recording_fixture.h"
#include "tests/support/bound_socket.h"
#include "tests/support/case_name.h"

#include <filesystem>
#include <ostream>
#include <sys/stat.h>

using namespace frames;

namespace {

class Recording : public recording_test::RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        startTimer();
        ready(kDcX1); // automatic power-off active
    }
    std::vector<int32_t> stored() const {
        const auto& r = state::rec;
        return std::vector<int32_t>(r.data_buf, r.data_buf + r.data_count);
    }
};

TEST_F(Recording, StartDimsNamesFocusesAndSwitchesTheAutomaticPowerOffOff) {
    press(SW_RECORD);
    for (const int id : {SW_MODE, SW_ZERO, SW_OPEN, NUM_recTIME, CHECK_JUDGE_TRIG, CHECK_JUDGE,
                         CHECK_BUZZER, NUM_MIN, NUM_MAX, CKBOX_NS, CKBOX_NONE})
        EXPECT_TRUE(dimmed(id)) << id;
    for (const int id : {SW_POWER, SW_TRIG, SW_RECORD, SIZE_BUTTON1, SIZE_BUTTON2, SIZE_BUTTON3})
        EXPECT_FALSE(dimmed(id)) << id;
    EXPECT_EQ(text(TEXTMSG_REC2), "STOP");
    EXPECT_EQ(textColor(TEXTTITLE_REC), 0xFF0000);
    EXPECT_EQ(text(TEXTMSG_FNAME), "R240305-1407-09.csv");
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "0");
    EXPECT_EQ(frontend.focusedControl, SW_RECORD);
    EXPECT_EQ(state::rec.rec_Tgap, 10);
    tickWith(123);
    EXPECT_EQ(writtenHex(), "02 C5 38"); // in place of the poll that waited in the slot
}

TEST_F(Recording, StopWritesTheFileAndUndimsWhatStartDimmed) {
    press(SW_RECORD);
    for (int t = 0; t < 25; ++t) tickWith(123);
    answer("stop.csv");
    press(SW_RECORD);
    EXPECT_EQ(fileDialogNames(), (std::vector<std::string>{"R240305-1407-09.csv"}));
    const auto l = lines(file("stop.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[2], "Start Time:,2024.03.05 14:07,");
    EXPECT_EQ(l[6], "Data Counts:,2,");
    EXPECT_EQ(l[7], "Measured Time:,0 [Min] 2 [Sec],");
    EXPECT_EQ(l[15], " 2, N , 12.3 ,    ,    ,");
    for (const int id : {SW_MODE, SW_ZERO, SW_OPEN, NUM_recTIME, CHECK_JUDGE_TRIG, CHECK_JUDGE,
                         CHECK_BUZZER, NUM_MIN, NUM_MAX, CKBOX_NS, CKBOX_NONE})
        EXPECT_FALSE(dimmed(id)) << id;
    EXPECT_EQ(text(TEXTMSG_REC2), "START");
    EXPECT_EQ(control(SW_RECORD).image, "icon\\record1.ico");
    EXPECT_EQ(textColor(TEXTTITLE_REC), 0xFFFFFF);
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "2"); // kept until the next START
    EXPECT_EQ(state::rec.recording_data, 0);
    tickWith(123);
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C6 37 02 C5 38"); // the automatic power-off back on
}

// The operator picks a FIFO, or a socket, at STOP (and says yes to replacing it): the window would
// wait on it for good. The popup says why, the dialog comes again, no row is lost and the meter
// gets its automatic power-off back.
TEST_F(Recording, AFifoOrASocketChosenAtStopIsRefusedAndTheRowsGoWhereTheOperatorChoosesNext) {
    ASSERT_EQ(mkfifo(file("fifo.csv").c_str(), 0600), 0);
    const testing_support::BoundSocket sock(file("socket.csv"));
    press(SW_RECORD);
    for (int t = 0; t < 25; ++t) tickWith(123);
    answer("fifo.csv");
    answer("socket.csv");
    answer("stop.csv");
    press(SW_RECORD);
    ASSERT_EQ(frontend.popups.size(), 2u);
    EXPECT_EQ(frontend.popups[0].title, "Data file not saved");
    EXPECT_EQ(frontend.popups[0].message,
              "Could not write " + file("fifo.csv") + ":\nNot a regular file");
    EXPECT_EQ(frontend.popups[1].message,
              "Could not write " + file("socket.csv") + ":\nNot a regular file");
    EXPECT_EQ(frontend.fileDialogs.size(), 3u);
    const auto l = lines(file("stop.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[6], "Data Counts:,2,");
    EXPECT_EQ(l[15], " 2, N , 12.3 ,    ,    ,");
    EXPECT_TRUE(std::filesystem::is_fifo(file("fifo.csv")));
    EXPECT_TRUE(control(TIMER).enabled);
    tickWith(123);
    EXPECT_EQ(writtenHex(), "02 C5 38 02 C6 37 02 C5 38");
}

TEST_F(Recording, NoToggleWhenTheAutomaticPowerOffIsAlreadyOff) {
    slot(status(kDcX1 | 0x10));
    press(SW_RECORD);
    tickWith(123);
    press(SW_RECORD);
    tickWith(123);
    EXPECT_EQ(writtenHex(), "02 C6 37");
}

TEST_F(Recording, EndInAnAcModeUndimsTheJudgementControlsToo) {
    slot(status(kAcFine));
    ASSERT_TRUE(dimmed(CHECK_JUDGE));
    press(SW_RECORD);
    tickWith(10);
    press(SW_RECORD);
    for (const int id : {CHECK_JUDGE, CHECK_BUZZER, NUM_MIN, NUM_MAX, CKBOX_NS, CKBOX_NONE})
        EXPECT_FALSE(dimmed(id)) << id;
}

struct CycleCase {
    const char* name;
    double seconds;
    int ticks;
    std::vector<int> sampleTicks;
};
void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordCycle : public Recording, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(RecordCycle, StoresOneCodeEveryCycleFromOneCycleAfterStart) {
    const CycleCase& c = GetParam();
    setControl(NUM_recTIME, c.seconds);
    press(SW_RECORD);
    std::vector<int> at;
    for (int t = 1; t <= c.ticks; ++t) {
        const uint16_t before = state::rec.data_count;
        ASSERT_TRUE(tickWith(static_cast<int16_t>(t)));
        if (state::rec.data_count != before) at.push_back(t);
    }
    EXPECT_EQ(at, c.sampleTicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordCycle,
                         ::testing::Values(CycleCase{"Tenth", 0.1, 4, {1, 2, 3, 4}},
                                           CycleCase{"Seven", 0.7, 22, {7, 14, 21}},
                                           CycleCase{"Minute", 60.0, 1201, {600, 1200}}),
                         testing_support::CaseName());

// At one tick a cycle the first and the second code of the batch take turns, also in ticks
// without a receive slot, and the turn carries over into the next recording.
TEST_F(Recording, TenthCycleAlternatesFirstAndSecondCodeOfTheBatch) {
    setControl(NUM_recTIME, 0.1);
    press(SW_RECORD);
    serial.feed(join({measure(kFine, 11), measure(kFine, 22)}));
    frontend.tick(); // slot: 11, 22
    frontend.tick(); // no slot
    serial.feed(measure(kFine, 33));
    frontend.tick(); // slot: 33, and 22 left from before
    EXPECT_EQ(stored(), (std::vector<int32_t>{11, 22, 33}));
    cancel();
    press(SW_RECORD);
    press(SW_RECORD);
    frontend.tick(); // no slot
    EXPECT_EQ(stored(), (std::vector<int32_t>{22}));
}

TEST_F(Recording, BeforeAnyMeasurementTheCodesAreZero) {
    setControl(NUM_recTIME, 0.1);
    press(SW_RECORD);
    serial.feed(status(kDcX1));
    frontend.tick();
    EXPECT_EQ(stored(), (std::vector<int32_t>{0}));
}

// A second press does nothing until a slot has brought samples; STOP before the first cyclic
// code then ends without a file.
TEST_F(Recording, LockHoldsUntilTheFirstSamplesThenStopWithoutCodesHasNoFile) {
    press(SW_RECORD);
    press(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 1);
    serial.feed(status(kDcX1));
    frontend.tick();
    press(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 1) << "a slot without samples keeps the lock";
    tickWith(5); // no receive slot in this tick
    tickWith(5);
    press(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_TRUE(frontend.fileDialogs.empty());
    EXPECT_EQ(text(TEXTMSG_FNAME), "   ");
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "0");
}

struct EarlyEnd {
    const char* name;
    std::vector<Bytes> slots;
};
void PrintTo(const EarlyEnd& c, std::ostream* os) {
    *os << c.name;
}

class LockAfterEarlyEnd : public Recording, public ::testing::WithParamInterface<EarlyEnd> {};

// The lock never outlives its recording: the button starts the next one.
TEST_P(LockAfterEarlyEnd, ButtonStartsTheNextRecording) {
    press(SW_RECORD);
    for (const Bytes& b : GetParam().slots) slot(b);
    ASSERT_EQ(state::rec.recording_data, 0);
    press(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LockAfterEarlyEnd,
    ::testing::Values(EarlyEnd{"MeterOff", {status(kOff), status(kDcX1 | kLoading), status(kDcX1)}},
                      EarlyEnd{"LoadingEnd", {status(kDcX1 | kLoading), status(kDcX1)}}),
    testing_support::CaseName());

TEST_F(Recording, ErrorIgnoresTheButtonThenEndsAtTheNextCycleWithItsFile) {
    press(SW_RECORD);
    for (int t = 0; t < 10; ++t) tickWith(50);
    ASSERT_EQ(state::rec.data_count, 1);
    serial.feed(status(kDcX1, 7));
    tickWith(60);
    ASSERT_EQ(state::link.error_gen, 1);
    press(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 1) << "STOP does nothing while the meter reports an error";
    answer("error.csv");
    for (int t = 0; t < 9; ++t) frontend.tick();
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_FALSE(dimmed(CHECK_JUDGE_TRIG));
    const auto l = lines(file("error.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[6], "Data Counts:,2,");
    EXPECT_EQ(l[15], " 2, N , 6.0 ,    ,    ,");
    press(SW_RECORD);
    EXPECT_EQ(state::rec.recording_data, 0) << "nor START";
}

// The poll goes only into an empty slot; START and STOP replace what waits there.
TEST_F(Recording, ToggleReplacesAWaitingPollAndThePollComesOnlyIntoAnEmptySlot) {
    for (int t = 0; t < 20; ++t) tickWith(1);
    ASSERT_EQ(state::link.txCMD, CMD_POLL);
    press(SW_RECORD);
    for (int t = 0; t < 20; ++t) tickWith(1);
    ASSERT_EQ(state::link.txCMD, CMD_POLL);
    cancel();
    press(SW_RECORD);
    for (int t = 0; t < 21; ++t) tickWith(1);
    EXPECT_EQ(writtenHex(), "02 C6 37 02 C5 38 02 C5 38 02 C6 37");
}

TEST_F(Recording, TriggerOnlyArmsTheTriggerStoresCapturesOnlyAndRestoresAtStop) {
    press(CHECK_JUDGE_TRIG);
    EXPECT_TRUE(dimmed(NUM_recTIME));
    press(SW_RECORD);
    EXPECT_EQ(state::judge.In_Trig_mode, 1);
    for (int t = 0; t < 30; ++t) tickWith(-123);
    EXPECT_EQ(state::rec.data_count, 0);
    frontend.rightClick(win());
    frontend.key(win(), VAL_F9_VKEY);
    EXPECT_EQ(stored(), (std::vector<int32_t>{-1000123, -1000123}));
    EXPECT_EQ(state::rec.TRIG_cnt, 0);
    answer("trig.csv");
    press(SW_RECORD);
    EXPECT_EQ(state::judge.In_Trig_mode, 0);
    EXPECT_EQ(text(TEXTBTN_TRIG), "TRIGGER");
    EXPECT_TRUE(dimmed(NUM_recTIME));
    EXPECT_FALSE(dimmed(CHECK_JUDGE_TRIG));
    const auto l = lines(file("trig.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[5], "Record Cycle:, Disable,");
    EXPECT_EQ(l[15], " 2, S , 12.3 ,    , T ,");
}

TEST_F(Recording, ErrorDuringATriggerOnlyRecordingEndsItAtTheNextCaptureAndDisarms) {
    press(CHECK_JUDGE_TRIG);
    press(SW_RECORD);
    tickWith(-123);
    slot(status(kDcX1, 9));
    answer("trig-error.csv");
    frontend.rightClick(win());
    EXPECT_EQ(state::rec.recording_data, 0);
    EXPECT_EQ(state::judge.In_Trig_mode, 0);
    EXPECT_EQ(text(TEXTBTN_TRIG), "TRIGGER");
    EXPECT_FALSE(dimmed(CHECK_JUDGE_TRIG));
    const auto l = lines(file("trig-error.csv"));
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l[14], " 1, S , 12.3 ,    , T ,");
}

TEST_F(Recording, TriggerOnlyStopLeavesATriggerArmedBeforeStartArmed) {
    press(SW_TRIG);
    press(CHECK_JUDGE_TRIG);
    press(SW_RECORD);
    tickWith(1);
    press(SW_RECORD);
    EXPECT_EQ(state::judge.In_Trig_mode, 1);
}

TEST_F(Recording, CapturesInACyclicRecordingCountAsTriggerRows) {
    press(SW_TRIG);
    press(SW_RECORD);
    tickWith(40);
    for (int i = 0; i < 3; ++i) frontend.rightClick(win());
    EXPECT_EQ(state::rec.TRIG_cnt, 3);
    EXPECT_EQ(stored(), (std::vector<int32_t>{1000040, 1000040, 1000040}));
}

// Rows captured before the trigger is disarmed and armed again stay trigger rows: two record
// cycles of 1.0 s among five rows.
TEST_F(Recording, ReArmingDuringACyclicRecordingKeepsEarlierCapturesOutOfTheMeasuredTime) {
    press(SW_RECORD);
    for (int t = 0; t < 10; ++t) tickWith(40);
    press(SW_TRIG);
    frontend.rightClick(win());
    frontend.rightClick(win());
    press(SW_TRIG);
    press(SW_TRIG);
    frontend.rightClick(win());
    for (int t = 0; t < 10; ++t) tickWith(40);
    answer("rearm.csv");
    press(SW_RECORD);
    const auto l = lines(file("rearm.csv"));
    ASSERT_EQ(l.size(), 19u);
    EXPECT_EQ(l[6], "Data Counts:,5,");
    EXPECT_EQ(l[7], "Measured Time:,0 [Min] 2 [Sec],");
}

// The first recording ends half a cycle of 1.0 s on, with two trigger rows; the second, at
// 0.5 s, stores a code every 5 ticks from START and counts only its own rows.
TEST_F(Recording, ASecondRecordingStartsItsCycleAndItsTriggerCountAfresh) {
    press(SW_TRIG);
    press(SW_RECORD);
    for (int t = 0; t < 15; ++t) tickWith(40);
    frontend.rightClick(win());
    frontend.rightClick(win());
    answer("first.csv");
    press(SW_RECORD);
    ASSERT_EQ(lines(file("first.csv"))[7], "Measured Time:,0 [Min] 1 [Sec],");

    setControl(NUM_recTIME, 0.5);
    press(SW_RECORD);
    std::vector<int> at;
    for (int t = 1; t <= 20; ++t) {
        const uint16_t before = state::rec.data_count;
        tickWith(40);
        if (state::rec.data_count != before) at.push_back(t);
    }
    EXPECT_EQ(at, (std::vector<int>{5, 10, 15, 20}));
    answer("second.csv");
    press(SW_RECORD);
    const auto l = lines(file("second.csv"));
    ASSERT_EQ(l.size(), 18u);
    EXPECT_EQ(l[6], "Data Counts:,4,");
    EXPECT_EQ(l[7], "Measured Time:,0 [Min] 2 [Sec],");
}

// A coarse reading of 1234 G, held as 12340: the trigger readout shows whole gauss as the live
// one does; in the file the cyclic row keeps the coarse scale and the trigger row, stored without
// the coarse marker, shows the fine range's decimal.
TEST_F(Recording, TriggerCaptureInAcCoarseInGaussOnTheReadoutAndInTheFile) {
    slot(status(kAcCoarse | kGauss));
    SetCtrlVal(win(), CHECK_JUDGE, 1);
    setControl(NUM_MIN, 1234.0);
    setControl(NUM_MAX, 1234.0);
    press(SW_RECORD);
    for (int t = 0; t < 10; ++t) tickWith(1234, kCoarse);
    press(SW_TRIG);
    frontend.key(win(), VAL_F9_VKEY);
    EXPECT_EQ(text(TEXTMSG_TRIG), "1234");
    EXPECT_EQ(textColor(TEXTMSG_TRIG_OK), 0x0000FF);
    EXPECT_EQ(textColor(TEXTMSG_TRIG_NG), 0xB0B0B0);
    answer("coarse.csv");
    press(SW_RECORD);
    const auto l = lines(file("coarse.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[3], "Unit:,  G[Gauss],");
    EXPECT_EQ(l[4], "Mode:, AC-Auto,");
    EXPECT_EQ(l[7], "Measured Time:,0 [Min] 1 [Sec],");
    EXPECT_EQ(l[13], "[No.],[Polarity],[value-G],[Judgment],[Mark],");
    EXPECT_EQ(l[14], " 1,   , 1234 , OK ,    ,");
    EXPECT_EQ(l[15], " 2,   , 1234.0 , OK , T ,");
}

TEST_F(Recording, KindBoxTogglesOnEveryCommit) {
    press(CHECK_JUDGE_TRIG);
    press(CHECK_JUDGE_TRIG);
    EXPECT_EQ(state::rec.continue_rec, 0);
    EXPECT_FALSE(dimmed(NUM_recTIME));
    press(CHECK_JUDGE_TRIG);
    EXPECT_EQ(state::rec.continue_rec, 1);
}

struct SnapCase {
    const char* name;
    double entered;
    double snapped;
};
void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.name;
}

class CycleEntry : public Recording, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(CycleEntry, SnapsDownToTheTenth) {
    setControl(NUM_recTIME, GetParam().entered);
    press(NUM_recTIME);
    double v = 0;
    GetCtrlVal(win(), NUM_recTIME, &v);
    EXPECT_DOUBLE_EQ(v, GetParam().snapped);
}

INSTANTIATE_TEST_SUITE_P(Cases, CycleEntry,
                         ::testing::Values(SnapCase{"Down", 1.25, 1.2}, SnapCase{"Kept", 0.7, 0.7},
                                           SnapCase{"Lowest", 0.15, 0.1},
                                           SnapCase{"JustBelowATenth", 0.199995, 0.2},
                                           SnapCase{"Highest", 60.0, 60.0}),
                         testing_support::CaseName());

} // namespace
