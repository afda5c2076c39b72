// The measured data file, byte for byte, written through the save dialog.
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "recording/record_steps.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/recording/recording_fixture.h"
#include "tests/recording/worked_example.h"
#include "tests/support/case_name.h"
#include "tests/support/file_call_faults.h"
#include "tests/support/file_size_limit.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <ostream>

namespace {

using recording_test::RecordingFixture;

// Fixture whose SetUp fixes the recording's time stamp at 2024-03-05 14:07:09, unit 0, mode 0,
// Judge_sel 1 and a one-second cycle; each test then changes only what its case needs.
class DataFile : public RecordingFixture {
protected:
    void SetUp() override {
        RecordingFixture::SetUp();
        auto& r = state::rec;
        r.year = 2024, r.mon = 3, r.day = 5, r.hr = 14, r.min = 7, r.sec = 9;
        state::link.mea_Unit = 0;
        state::link.measure_mode = 0;
        state::judge.Judge_sel = 1;
        setControl(NUM_recTIME, 1.0);
    }
    // Overwrites the store from index 0, so no earlier sample carries over; trig goes to TRIG_cnt,
    // which the measured-time line leaves out of the count.
    void store(std::initializer_list<int32_t> codes, int32_t trig = 0) {
        auto& r = state::rec;
        r.data_count = 0;
        for (const int32_t c : codes) r.data_buf[r.data_count++] = c;
        r.TRIG_cnt = trig;
    }
    // The checkbox turns judgement on or off; the limits are set even when it is off, so a test
    // can show they are then ignored.
    void judgement(bool on, double lower = 0, double upper = 0) {
        SetCtrlVal(win(), CHECK_JUDGE, on ? 1 : 0);
        setControl(NUM_MIN, lower);
        setControl(NUM_MAX, upper);
    }
    // File_save with the dialog answered; the file's lines.
    std::vector<std::string> saved() {
        answer("data.csv");
        File_save();
        return lines(file("data.csv"));
    }
    // The data behind kWorkedExample: two codes, one of them counted as a trigger, a peak of 152,
    // a 60-second cycle and judgement between 10 and 20; the byte-for-byte tests build on it.
    void workedExample() {
        store({123, -1000045}, 1);
        state::link.Peak_value = 152;
        setControl(NUM_recTIME, 60.0);
        judgement(true, 10.0, 20.0);
    }
};

TEST_F(DataFile, WorkedExampleByteForByte) {
    workedExample();
    // With these names set, the dialog must open in Doc_Folder and suggest the recording's file
    // name.
    strcpy(state::rec.file_name, "R240305-1407-09.csv");
    strcpy(state::link.Doc_Folder, "/home/op/Documents");
    SetCtrlAttribute(win(), TIMER, ATTR_ENABLED, 1);
    answer("data.csv");
    File_save();
    EXPECT_EQ(contents(file("data.csv")), recording_test::kWorkedExample);
    // One dialog only, listing csv files, with the extension restricted and no making of folders.
    ASSERT_EQ(frontend.fileDialogs.size(), 1u);
    const auto& d = frontend.fileDialogs[0];
    EXPECT_EQ(d.title, "Name of File to Save");
    EXPECT_EQ(d.typeList, "*.csv");
    EXPECT_EQ(d.fileSpec, "R240305-1407-09.csv");
    EXPECT_EQ(d.directory, "/home/op/Documents");
    EXPECT_EQ(d.buttonLabel, VAL_SAVE_BUTTON);
    EXPECT_TRUE(d.restrictExtension);
    EXPECT_FALSE(d.restrictDirectory);
    EXPECT_FALSE(d.allowMakeDirectory);
    // After a save, Doc_Folder holds a single space and file_name the chosen path.
    EXPECT_STREQ(state::link.Doc_Folder, " ");
    EXPECT_EQ(state::rec.file_name, file("data.csv"));
    // The store is left as it was, so nothing hangs on the file having been written once.
    EXPECT_EQ(state::rec.data_buf[1], -1000045);
    // The timer is stopped before the dialog opens and started again after it, in that order.
    EXPECT_EQ(
        (std::vector<std::string>(log.end() - 3, log.end())),
        (std::vector<std::string>{"timer off", "file dialog Name of File to Save", "timer on"}));
}

TEST_F(DataFile, NumbersKeepTheDecimalPointUnderACommaLocale) {
    // setlocale's result may be overwritten by the next setlocale call, so it is copied into a
    // string before switching.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is needed";
    // Confirms the locale really uses a comma, so that a pass means the writer does not take the
    // locale's decimal point.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    workedExample();
    answer("data.csv");
    File_save();
    // The locale is restored before the check, so a failing expectation does not leave it in force
    // for later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(contents(file("data.csv")), recording_test::kWorkedExample);
}

// A cancel leaves Doc_Folder and file_name as they were, restarts the timer and shows no popup.
TEST_F(DataFile, CancelledDialogWritesNothingAndTheTimerRunsAgain) {
    workedExample();
    strcpy(state::link.Doc_Folder, "/home/op/Documents");
    strcpy(state::rec.file_name, "R240305-1407-09.csv");
    cancel();
    File_save();
    EXPECT_STREQ(state::link.Doc_Folder, "/home/op/Documents");
    EXPECT_STREQ(state::rec.file_name, "R240305-1407-09.csv");
    EXPECT_TRUE(control(TIMER).enabled);
    EXPECT_TRUE(frontend.popups.empty());
    EXPECT_EQ(log.back(), "timer on");
}

TEST_F(DataFile, TriggerOnlyRecordingHasNoCycleAndNoMeasuredTime) {
    workedExample();
    // With continue_rec at 1 the cycle line says Disable and the time line Random; the two samples
    // still give 16 lines, 14 header lines plus one per sample.
    state::rec.continue_rec = 1;
    const auto l = saved();
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[5], "Record Cycle:, Disable,");
    EXPECT_EQ(l[6], "Data Counts:,2,");
    EXPECT_EQ(l[7], "Measured Time:,Random(Triger only),");
}

TEST_F(DataFile, JudgementOffGivesTwoHyphenLinesAndMagnitudes) {
    store({-45, 2012340});
    // With judgement off, the limit line and the polarity line become hyphen rows, and values are
    // written as magnitudes with the sign only in S or N: -45 becomes S 4.5.
    judgement(false, 10.0, 20.0);
    const auto l = saved();
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[9], "Judgment:,disable,");
    EXPECT_EQ(l[10], "-------------------------------,");
    EXPECT_EQ(l[11], "-------------------------------,");
    EXPECT_EQ(l[12], "***********************************,");
    EXPECT_EQ(l[14], " 1, S , 4.5 ,    ,    ,");
    EXPECT_EQ(l[15], " 2, N , 1234.0 ,    ,    ,"); // a coarse code, scaled as DC x1 at write time
}

TEST_F(DataFile, HeaderInGaussAndAcAuto) {
    store({1234});
    state::link.mea_Unit = 1;
    state::link.measure_mode = 3;
    // Limits are written with one decimal and the unit: -2.5 and 3000.0, each with [G].
    judgement(true, -2.5, 3000.0);
    const auto l = saved();
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l[3], "Unit:,  G[Gauss],");
    EXPECT_EQ(l[4], "Mode:, AC-Auto,");
    EXPECT_EQ(l[10], "Jud.min:,-2.5 [G],Jud.max:,3000.0 [G],");
    EXPECT_EQ(l[11], "Determine POL.:, None,"); // AC, whatever Judge_sel holds
    EXPECT_EQ(l[13], "[No.],[Polarity],[value-G],[Judgment],[Mark],");
    EXPECT_EQ(l[14], " 1,   , 123.4 , OK ,    ,");
}

// Judge_sel 0 gives None in DC mode 1 as well, just as AC gives None whatever Judge_sel holds.
TEST_F(DataFile, SignedValuesOffSaysNoneInDcToo) {
    store({10});
    state::link.measure_mode = 1;
    state::judge.Judge_sel = 0;
    judgement(true, 0.0, 1.0);
    const auto l = saved();
    EXPECT_EQ(l[4], "Mode:, DCx10,");
    EXPECT_EQ(l[11], "Determine POL.:, None,");
}

// cycle goes to NUM_recTIME in seconds, samples is the stored count, trig how many of them are
// triggers, line the expected measured-time line.
struct TimeCase {
    const char* name;
    double cycle;
    int samples;
    int trig;
    const char* line;
};
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeasuredTime : public DataFile, public ::testing::WithParamInterface<TimeCase> {};

// The time is cycle × (samples − trig), truncated to whole seconds and split into minutes and
// seconds; each sample adds one row after the 14 header lines.
TEST_P(MeasuredTime, CountsOnlyTheCyclicSamples) {
    const TimeCase& c = GetParam();
    auto& r = state::rec;
    r.data_count = static_cast<uint16_t>(c.samples);
    r.TRIG_cnt = c.trig;
    setControl(NUM_recTIME, c.cycle);
    const auto l = saved();
    ASSERT_GT(l.size(), 7u);
    EXPECT_EQ(l[7], c.line);
    EXPECT_EQ(l.size(), std::size_t(14 + c.samples));
}

// 0.7 × 10 = 7 s; 0.3 × 5 = 1.5 s, written as 1; 1.0 × (130 − 10) = 120 s, so 2 min 0 s; 60 ×
// 12000 = 720000 s, so 12000 min.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuredTime,
    ::testing::Values(
        TimeCase{"Cycle07x10", 0.7, 10, 0, "Measured Time:,0 [Min] 7 [Sec],"},
        TimeCase{"Cycle03x5", 0.3, 5, 0, "Measured Time:,0 [Min] 1 [Sec],"},
        TimeCase{"Cycle10x130Trig10", 1.0, 130, 10, "Measured Time:,2 [Min] 0 [Sec],"},
        TimeCase{"Cycle60x12000", 60.0, 12000, 0, "Measured Time:,12000 [Min] 0 [Sec],"}),
    testing_support::CaseName());

// mode goes to measure_mode, unit to mea_Unit, coarseKind to Peak_AC_Kind and peak to Peak_value;
// line is the expected peak line.
struct PeakCase {
    const char* name;
    uint8_t mode;
    uint8_t unit;
    uint8_t coarseKind;
    int32_t peak;
    const char* line;
};
void PrintTo(const PeakCase& c, std::ostream* os) {
    *os << c.name;
}

class PeakLine : public DataFile, public ::testing::WithParamInterface<PeakCase> {};

TEST_P(PeakLine, LabelAndValue) {
    const PeakCase& c = GetParam();
    store({0});
    auto& s = state::link;
    s.measure_mode = c.mode;
    s.mea_Unit = c.unit;
    s.Peak_AC_Kind = c.coarseKind;
    s.Peak_value = c.peak;
    const auto l = saved();
    ASSERT_GT(l.size(), 8u);
    EXPECT_EQ(l[8], c.line);
}

// In DC a peak up to 32700 in size is shown and 32701 or more as -----, with [S] when negative,
// [N] when positive and no label at zero; in AC there is no label, the sign is dropped, and 15000
// shows as ----- only with coarseKind 1; over-range lines lose the trailing space, and in mode 0
// the unit too.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeakLine,
    ::testing::Values(PeakCase{"DcX1MtOverS", 0, 0, 0, -32701, "Peak value:, [S]----- ,"},
                      PeakCase{"DcX1MtLimit", 0, 0, 0, 32700, "Peak value:, [N]3270.0 [mT], "},
                      PeakCase{"DcX1MtZero", 0, 0, 0, 0, "Peak value:,  0.0 [mT], "},
                      PeakCase{"DcX1GaussOver", 0, 1, 0, 32701, "Peak value:, [N]----- ,"},
                      PeakCase{"DcX1Gauss", 0, 1, 1, -152, "Peak value:, [S]152 [G], "},
                      PeakCase{"DcX10Mt", 1, 0, 1, -1234, "Peak value:, [S]12.34 [mT], "},
                      PeakCase{"DcX10GaussLimit", 1, 1, 0, 32700, "Peak value:, [N]3270.0 [G], "},
                      PeakCase{"DcX10MtOver", 1, 0, 0, 32701, "Peak value:, [N]----- [mT],"},
                      PeakCase{"DcX10GaussOver", 1, 1, 0, -32768, "Peak value:, [S]----- [G],"},
                      PeakCase{"AcMt15000Coarse", 2, 0, 1, 15000, "Peak value:,----- [mT],"},
                      PeakCase{"AcMt15000Fine", 3, 0, 0, -15000, "Peak value:,1500.0 [mT], "},
                      PeakCase{"AcMt14999Fine", 3, 0, 0, 14999, "Peak value:,149.99 [mT], "},
                      PeakCase{"AcMt14999Coarse", 2, 0, 1, 14999, "Peak value:,1499.9 [mT], "},
                      PeakCase{"AcGauss15000Coarse", 2, 1, 1, 15000, "Peak value:,----- [G],"},
                      PeakCase{"AcGauss15000Fine", 3, 1, 0, 15000, "Peak value:,15000 [G], "},
                      PeakCase{"AcGauss14999Fine", 3, 1, 0, 14999, "Peak value:,1499.9 [G], "},
                      PeakCase{"AcGauss14999Coarse", 2, 1, 1, -14999, "Peak value:,14999 [G], "}),
    testing_support::CaseName());

// judge sets the checkbox, signedValues Judge_sel, code the one stored sample, row the single data
// row expected.
struct RowCase {
    const char* name;
    uint8_t mode;
    uint8_t unit;
    bool judge;
    uint8_t signedValues; // Judge_sel
    double lower, upper;
    int32_t code;
    const char* row;
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class Row : public DataFile, public ::testing::WithParamInterface<RowCase> {};

TEST_P(Row, PolarityValueJudgementMark) {
    const RowCase& c = GetParam();
    store({c.code});
    state::link.measure_mode = c.mode;
    state::link.mea_Unit = c.unit;
    state::judge.Judge_sel = c.signedValues;
    judgement(c.judge, c.lower, c.upper);
    const auto l = saved();
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(l[14], c.row);
}

// Over-range codes show ----- and are judged NG whatever the limits; the limits are inclusive, so
// 12.3 within 12.3 to 12.3 is OK, and an inverted window of 20 to 10 judges NG; with Judge_sel 0
// the magnitude 50.0 is judged and -500 is OK in 40 to 60, with 1 it is -50.0 and NG.
INSTANTIATE_TEST_SUITE_P(
    Cases, Row,
    ::testing::Values(
        RowCase{"OverRangeJudged", 0, 0, true, 1, 0, 3000, 500000, " 1, N , -----, NG ,    ,"},
        RowCase{"OverRangeNotJudged", 0, 0, false, 1, 0, 0, 500000, " 1, N , -----,    ,    ,"},
        RowCase{"OverRangeSouthGauss", 0, 1, true, 1, -3000, 3000, -500000,
                " 1, S , -----, NG ,    ,"},
        RowCase{"OverRangeTrigger", 0, 0, true, 1, 0, 3000, 1532767, " 1, N , -----, NG , T ,"},
        RowCase{"OverRangeTriggerSouth", 0, 0, false, 1, 0, 0, -1532768, " 1, S , -----,    , T ,"},
        RowCase{"DcX10MtBeyondBound", 1, 0, false, 1, 0, 0, 500000, " 1, N , -----,    ,    ,"},
        RowCase{"ZeroMt", 0, 0, false, 1, 0, 0, 0, " 1,   , 0.0 ,    ,    ,"},
        RowCase{"ZeroGauss", 0, 1, false, 1, 0, 0, 0, " 1,   , 0 ,    ,    ,"},
        RowCase{"ZeroTrigger", 0, 0, false, 1, 0, 0, -1000000, " 1,   , 0.0 ,    , T ,"},
        RowCase{"CoarseMt", 2, 0, true, 1, 100, 200, 2012340, " 1,   , 123.4 , OK ,    ,"},
        RowCase{"CoarseGauss", 2, 1, false, 1, 0, 0, 2012340, " 1,   , 1234 ,    ,    ,"},
        RowCase{"CoarseGauss12000", 3, 1, false, 1, 0, 0, 2120000, " 1,   , 12000 ,    ,    ,"},
        RowCase{"CoarseZero", 2, 0, false, 1, 0, 0, 2000000, " 1,   , 0.0 ,    ,    ,"},
        RowCase{"CoarseTriggerTwoDecimals", 2, 0, false, 1, 0, 0, 1012340,
                " 1,   , 123.40 ,    , T ,"},
        RowCase{"AcFineMt", 3, 0, true, 1, 12.35, 20, 1234, " 1,   , 12.34 , NG ,    ,"},
        RowCase{"DcX10Gauss", 1, 1, false, 1, 0, 0, 1234, " 1, N , 123.4 ,    ,    ,"},
        RowCase{"DcX10MtSouth", 1, 0, true, 1, -13, -12, -1234, " 1, S , -12.34 , OK ,    ,"},
        RowCase{"ValueOnTheLimits", 0, 0, true, 1, 12.3, 12.3, 123, " 1, N , 12.3 , OK ,    ,"},
        RowCase{"MagnitudeJudged", 0, 0, true, 0, 40, 60, -500, " 1, S , 50.0 , OK ,    ,"},
        RowCase{"SignedJudged", 0, 0, true, 1, 40, 60, -500, " 1, S , -50.0 , NG ,    ,"},
        RowCase{"JudgementOffMagnitude", 0, 0, false, 1, 0, 0, -45, " 1, S , 4.5 ,    ,    ,"},
        RowCase{"InvertedWindow", 0, 0, true, 1, 20, 10, 150, " 1, N , 15.0 , NG ,    ,"}),
    testing_support::CaseName());

// A file that cannot be written is not reported as saved: the operator learns why and chooses
// again.
TEST_F(DataFile, UnwritableFileIsReportedAndTheDialogOpensAgain) {
    // In mode 2 the second code is written as 0.45 with the T mark, as the last row check expects.
    store({2012340, -1000045});
    state::link.measure_mode = 2;
    std::ofstream(file("kept.csv")) << "old file\n";
    // kept.csv is read-only, so the second answer fails with Permission denied and its old text
    // must survive.
    std::filesystem::permissions(file("kept.csv"), std::filesystem::perms::owner_read);
    // Three answers in turn: a path in a missing folder, the read-only file, then data.csv; each
    // failure gives a popup and a new dialog, hence two popups and three dialogs.
    frontend.fileAnswers.push_back(file("no-such-folder/x.csv"));
    answer("kept.csv");
    answer("data.csv");
    File_save();
    ASSERT_EQ(frontend.popups.size(), 2u);
    EXPECT_EQ(frontend.popups[0].title, "Data file not saved");
    EXPECT_EQ(frontend.popups[0].message,
              "Could not write " + file("no-such-folder/x.csv") + ":\nNo such file or directory");
    EXPECT_EQ(frontend.popups[1].message,
              "Could not write " + file("kept.csv") + ":\nPermission denied");
    EXPECT_EQ(contents(file("kept.csv")), "old file\n");
    EXPECT_EQ(frontend.fileDialogs.size(), 3u);
    const auto l = lines(file("data.csv"));
    ASSERT_EQ(l.size(), 16u);
    EXPECT_EQ(l[14], " 1,   , 123.4 ,    ,    ,");
    EXPECT_EQ(l[15], " 2,   , 0.45 ,    , T ,");
    EXPECT_TRUE(control(TIMER).enabled);
}

// The failed first answer gives one popup and a second dialog; cancelling that one ends the save
// as a plain cancel, with the timer back on.
TEST_F(DataFile, CancelAfterAFailureEndsAsACancel) {
    store({1});
    frontend.fileAnswers.push_back(file("no-such-folder/x.csv"));
    cancel();
    File_save();
    EXPECT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.fileDialogs.size(), 2u);
    EXPECT_EQ(log.back(), "timer on");
}

// A path longer than the dialog's buffer holds is refused by the dialog: the operator is told
// the limit and chooses again, the samples are not dropped.
TEST_F(DataFile, APathTooLongIsReportedWithItsLimitAndTheDialogOpensAgain) {
    workedExample();
    strcpy(state::rec.file_name, "R240305-1407-09.csv");
    // The first dialog itself fails with UIE_BAD_PATH; the second answer is 22 + 234 + 4 = 260
    // bytes and is refused; both give the limit popup; the third, 259 bytes, passes the limit but
    // its folder is missing, so it fails as a write.
    frontend.fileFailures.push_back(UIE_BAD_PATH);
    const std::string folder = "/no-such-folder-qv538/";                     // 22 characters
    frontend.fileAnswers.push_back(folder + std::string(234, 'p') + ".csv"); // 260
    frontend.fileAnswers.push_back(folder + std::string(233, 'p') + ".csv"); // 259: fits
    answer("data.csv");
    File_save();
    ASSERT_EQ(frontend.popups.size(), 3u);
    for (const std::size_t i : {0u, 1u}) {
        EXPECT_EQ(frontend.popups[i].title, "Data file not saved");
        EXPECT_EQ(frontend.popups[i].message, "The chosen path is too long: at most 259 bytes.");
    }
    EXPECT_EQ(frontend.popups[2].message.substr(0, 16), "Could not write ");
    // After a limit refusal the next dialog again suggests the recording's name; after the write
    // failure it suggests the path that failed.
    EXPECT_EQ(
        fileDialogNames(),
        (std::vector<std::string>{"R240305-1407-09.csv", "R240305-1407-09.csv",
                                  "R240305-1407-09.csv", folder + std::string(233, 'p') + ".csv"}));
    EXPECT_EQ(contents(file("data.csv")), recording_test::kWorkedExample);
    EXPECT_TRUE(control(TIMER).enabled);
}

TEST_F(DataFile, ADialogThatFailsOtherwiseSaysTheSamplesWereNotWritten) {
    workedExample();
    // Any other dialog failure ends the save at once: one popup naming the error number and no
    // second dialog.
    frontend.fileFailures.push_back(UIE_NO_FRONTEND);
    answer("data.csv");
    File_save();
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].title, "Data file not saved");
    EXPECT_EQ(frontend.popups[0].message,
              "The save dialog failed (error -1), the samples were not written.");
    EXPECT_EQ(frontend.fileDialogs.size(), 1u);
    EXPECT_EQ(contents(file("data.csv")), "(none)");
    EXPECT_EQ(log.back(), "timer on");
}

// The folder holds only what the test put there and the file that was written whole.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "res") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DataFile, AFullDiskKeepsTheOldFileOfTheNameWholeAndLeavesNoPart) {
    auto& r = state::rec;
    // 12000 samples of 123 make a file far larger than the size limit below.
    for (r.data_count = 0; r.data_count < 12000; ++r.data_count) r.data_buf[r.data_count] = 123;
    std::ofstream(file("data.csv")) << "old file\n";
    answer("data.csv");
    // The first answer fails under the limit; the queued cancel ends the retry dialog.
    cancel();
    {
        // The limit holds only inside this block, so the reads below are not limited.
        const testing_support::FileSizeLimit full(100000); // the file needs 324000 bytes
        File_save();
    }
    ASSERT_EQ(frontend.popups.size(), 1u);
    EXPECT_EQ(frontend.popups[0].message,
              "Could not write " + file("data.csv") + ":\nFile too large");
    EXPECT_EQ(contents(file("data.csv")), "old file\n");
    // Only data.csv remains: nothing of the failed write is left and the old file was not
    // replaced.
    EXPECT_EQ(namesIn(file("")), std::vector<std::string>{"data.csv"});
}

// A sync or close that fails means the file may not be on disk: it is not taken as saved.
TEST_F(DataFile, ASyncOrCloseThatFailsIsReportedAndTheOldFileKept) {
    // Runs once with fsync failing and once with close failing; the popups are cleared and the
    // store rebuilt so each pass is checked on its own.
    for (const bool syncFails : {true, false}) {
        frontend.popups.clear();
        workedExample();
        std::ofstream(file("data.csv")) << "old file\n";
        testing_support::FileCallFaults faults;
        (syncFails ? faults.fsyncError : faults.closeError) = EIO;
        answer("data.csv");
        cancel();
        File_save();
        ASSERT_EQ(frontend.popups.size(), 1u) << syncFails;
        EXPECT_EQ(frontend.popups[0].message,
                  "Could not write " + file("data.csv") + ":\nInput/output error");
        EXPECT_EQ(contents(file("data.csv")), "old file\n");
        EXPECT_EQ(namesIn(file("")), std::vector<std::string>{"data.csv"});
    }
}

TEST_F(DataFile, ShortWritesStillGiveTheWholeFile) {
    workedExample();
    testing_support::FileCallFaults faults;
    // Each write call takes at most 5 bytes, so the writer must loop until the whole file is out.
    faults.writeLimit = 5;
    answer("data.csv");
    File_save();
    EXPECT_EQ(contents(file("data.csv")), recording_test::kWorkedExample);
    EXPECT_TRUE(frontend.popups.empty());
}

TEST_F(DataFile, ThirtyRowsReachTheSystemInAtMostFourWrites) {
    auto& r = state::rec;
    for (r.data_count = 0; r.data_count < 30; ++r.data_count) r.data_buf[r.data_count] = -456;
    testing_support::FileCallFaults faults;
    answer("data.csv");
    File_save();
    // 44 lines = 14 header lines + 30 rows; the write count shows the rows are buffered, not
    // written one call per line.
    EXPECT_EQ(lines(file("data.csv")).size(), 44u);
    EXPECT_GE(faults.writes, 1);
    EXPECT_LE(faults.writes, 4);
}

// Without a dialog: the whole file at the given path, or false with the reason.
TEST_F(DataFile, WriteDataFileAtWritesTheStoreWithoutADialog) {
    workedExample();
    int error = 0;
    // writeDataFileAt returns true and writes the store, or false with the errno in error, here
    // ENOENT for the missing folder, and opens no dialog and no popup.
    EXPECT_TRUE(writeDataFileAt(file("direct.csv").c_str(), error));
    EXPECT_EQ(contents(file("direct.csv")), recording_test::kWorkedExample);
    EXPECT_FALSE(writeDataFileAt(file("no-such-folder/x.csv").c_str(), error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_TRUE(frontend.fileDialogs.empty());
    EXPECT_TRUE(frontend.popups.empty());
}

} // namespace
