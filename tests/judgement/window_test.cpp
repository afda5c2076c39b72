// The judgement window per measuring mode, the stored limits behind it and the polarity
// determination.
#include "judgement/judgement.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "recording/settings_file.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "tests/judgement/judgement_fixture.h"
#include "tests/support/case_name.h"

#include <ostream>

using namespace frames;

namespace {

using judgement_test::JudgementFixture;

// mode is the number handed to Judge_Area_set and stored in measure_mode; the case names read 0 as
// DC x1, 1 as DC x10, 2 as AC coarse and 3 as AC fine. sel is Judge_sel before the call, and
// sel_after, ns and none are the expected state afterwards. lowest, highest and decimals are the
// expected range of both entries.
struct AreaCase {
    const char* name;
    uint8_t mode, sel;
    float svmin, svmax;
    float lower, upper; // the entries afterwards
    double lowest, highest;
    int decimals;
    uint8_t sel_after;
    int ns, none;
};
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.name;
}

// Every case starts from entries 7.0 and 12.345 with the range -5000.0..5000.0 and 3 decimals.
const AreaCase kAreas[] = {
    {"DcX1Signed", 0, 1, -5.0f, 10.0f, -5.0f, 10.0f, -3000.0, 3000.0, 1, 1, 1, 0},
    {"DcX1Magnitudes", 0, 0, -5.0f, -10.0f, 5.0f, 10.0f, 0.0, 3000.0, 1, 0, 0, 1},
    {"DcX10Signed", 1, 1, -2000.0f, 2000.0f, -300.0f, 300.0f, -300.0, 300.0, 1, 1, 1, 0},
    {"DcX10MagnitudesLowerNotTidied", 1, 0, -12.345f, 250.0f, 12.345f, 250.0f, 0.0, 300.0, 1, 0, 0,
     1},
    {"DcX10UpperTidied", 1, 1, 0.0f, 123.456f, 0.0f, 123.45f, -300.0, 300.0, 1, 1, 1, 0},
    {"AcFineForcesMagnitudes", 3, 1, -5.0f, 1234.567f, 5.0f, 1234.56f, 0.0, 1500.0, 1, 0, 0, 1},
    {"AcCoarseOnlyTidiesTheUpper", 2, 1, -5.0f, 10.0f, 7.0f, 12.34f, -5000.0, 5000.0, 3, 1, 1, 0},
};

class Area : public JudgementFixture, public testing::WithParamInterface<AreaCase> {};

// The entries start at values unlike the stored limits, with a wide range and 3 decimals. Each
// expectation therefore shows where Judge_Area_set took a value from: the stored limits in most
// rows, the entries in AC coarse. For example, DcX10Signed clamps a stored ±2000 to ±300, and
// DcX1Magnitudes shows the stored -5.0 and -10.0 as 5.0 and 10.0.
TEST_P(Area, FitsTheEntries) {
    const AreaCase& c = GetParam();
    auto& j = state::judge;
    j.Judge_sel = c.sel;
    j.SVmin = c.svmin;
    j.SVmax = c.svmax;
    state::link.measure_mode = c.mode;
    SetCtrlVal(win(), CKBOX_NS, c.sel);
    SetCtrlVal(win(), CKBOX_NONE, 1 - c.sel);
    for (const int id : {NUM_MIN, NUM_MAX}) {
        SetCtrlAttribute(win(), id, ATTR_MIN_VALUE, -5000.0);
        SetCtrlAttribute(win(), id, ATTR_MAX_VALUE, 5000.0);
        SetCtrlAttribute(win(), id, ATTR_PRECISION, 3);
    }
    SetCtrlVal(win(), NUM_MIN, 7.0);
    SetCtrlVal(win(), NUM_MAX, 12.345);

    Judge_Area_set(c.mode);

    // In DcX10MagnitudesLowerNotTidied, the lower entry keeps all of 12.345 while the upper limit
    // of 250.0 is tidied.
    EXPECT_EQ(entry(NUM_MIN), c.lower);
    EXPECT_EQ(entry(NUM_MAX), c.upper);
    for (const int id : {NUM_MIN, NUM_MAX}) {
        EXPECT_EQ(lowest(id), c.lowest) << id;
        EXPECT_EQ(highest(id), c.highest) << id;
        EXPECT_EQ(decimals(id), c.decimals) << id;
    }
    EXPECT_EQ(j.Judge_sel, c.sel_after);
    EXPECT_EQ(box(CKBOX_NS), c.ns);
    EXPECT_EQ(box(CKBOX_NONE), c.none);
    EXPECT_EQ(j.SVmin, c.svmin) << "stored limits are only read";
    EXPECT_EQ(j.SVmax, c.svmax);
}

INSTANTIATE_TEST_SUITE_P(Cases, Area, testing::ValuesIn(kAreas), testing_support::CaseName());

// Needs the platform numeric that keeps a value written outside its range until a range admits it.
TEST_F(JudgementFixture, StoredLimitsOfDcX1ComeBackAfterAVisitToDcX10AndSurviveAClose) {
    SetValue_Load(); // makes the settings file, which the close then rewrites
    state::judge.Judge_sel = 1;
    ready(kDcX1);
    // With polarity on in DC x1, ±2000 lies inside -3000..3000 and is committed as typed.
    operate(NUM_MIN, -2000.0);
    operate(NUM_MAX, 2000.0);

    // DC x10 clamps the entries to ±300.
    slot(status(kDcX10));
    EXPECT_EQ(entry(NUM_MIN), -300.0f);
    EXPECT_EQ(entry(NUM_MAX), 300.0f);
    EXPECT_EQ(lowest(NUM_MIN), -300.0);
    EXPECT_EQ(highest(NUM_MAX), 300.0);

    // Returning to DC x1 refills the entries from the stored ±2000, which shows the clamp never
    // reached SVmin or SVmax.
    slot(status(kDcX1));
    EXPECT_EQ(entry(NUM_MIN), -2000.0f);
    EXPECT_EQ(entry(NUM_MAX), 2000.0f);
    // With polarity on, the upper entry's range reaches down to -3000 as well.
    EXPECT_EQ(lowest(NUM_MAX), -3000.0);
    EXPECT_EQ(state::judge.SVmin, -2000.0f);
    EXPECT_EQ(state::judge.SVmax, 2000.0f);

    // Closing rewrites the settings file. Clearing JudgeState before the reload shows that the
    // limits come back from that file.
    frontend.close(win());
    state::judge = state::JudgeState{};
    SetValue_Load();
    EXPECT_EQ(state::judge.SVmin, -2000.0f);
    EXPECT_EQ(state::judge.SVmax, 2000.0f);
}

// "+(N),-(S)" widens the ranges but leaves the entries as they stand.
TEST_F(JudgementFixture, PolarityClickInDcX10KeepsTheEntriesAtTheirBounds) {
    // The click widens the ranges to ±3000, but the entries stay at the clamped ±300 rather than
    // returning to the stored ±2000.
    state::judge.Judge_sel = 1;
    ready(kDcX1);
    operate(NUM_MIN, -2000.0);
    operate(NUM_MAX, 2000.0);
    slot(status(kDcX10));

    operate(CKBOX_NS, 1);
    EXPECT_EQ(lowest(NUM_MIN), -3000.0);
    EXPECT_EQ(entry(NUM_MIN), -300.0f);
    EXPECT_EQ(entry(NUM_MAX), 300.0f);
}

// AC fine forces polarity off, and it stays off back in DC x1, with magnitudes in 0..3000. Ticking
// NS widens the range without refilling the entry. The next status frame refills it from the
// stored -5.0.
TEST_F(JudgementFixture, AfterAcFinePolarityStaysOffInDcUntilTicked) {
    auto& j = state::judge;
    j.Judge_sel = 1;
    j.SVmin = -5.0f;
    j.SVmax = 10.0f;
    ready(kDcX1);
    ASSERT_EQ(entry(NUM_MIN), -5.0f);

    slot(status(kAcFine));
    slot(status(kDcX1));
    EXPECT_EQ(j.Judge_sel, 0);
    EXPECT_EQ(box(CKBOX_NS), 0);
    EXPECT_EQ(box(CKBOX_NONE), 1);
    EXPECT_EQ(entry(NUM_MIN), 5.0f);
    EXPECT_EQ(lowest(NUM_MIN), 0.0);
    EXPECT_EQ(highest(NUM_MIN), 3000.0);

    operate(CKBOX_NS, 1);
    EXPECT_EQ(j.Judge_sel, 1);
    EXPECT_EQ(box(CKBOX_NONE), 0);
    EXPECT_EQ(lowest(NUM_MIN), -3000.0);
    EXPECT_EQ(entry(NUM_MIN), 5.0f) << "the magnitude stays until the window is refilled";

    slot(status(kDcX1 | 0x10)); // the automatic power-off changed, not the mode
    EXPECT_EQ(entry(NUM_MIN), -5.0f);
    EXPECT_EQ(j.SVmin, -5.0f);
}

// Switching polarity off rewrites only the entries. SVmin still holds -5.0 until the committed
// lower entry stores 5.0.
TEST_F(JudgementFixture, SwitchingPolarityOffShowsMagnitudesAndStoresOnlyAtACommit) {
    auto& j = state::judge;
    j.Judge_sel = 1;
    j.SVmin = -5.0f;
    j.SVmax = 10.0f;
    ready(kDcX1);
    operate(CKBOX_NONE, 1);
    EXPECT_EQ(j.Judge_sel, 0);
    EXPECT_EQ(box(CKBOX_NS), 0);
    EXPECT_EQ(entry(NUM_MIN), 5.0f);
    EXPECT_EQ(entry(NUM_MAX), 10.0f);
    EXPECT_EQ(lowest(NUM_MAX), 0.0);
    EXPECT_EQ(j.SVmin, -5.0f);
    press(NUM_MIN);
    EXPECT_EQ(j.SVmin, 5.0f);
}

// The click unticks the box, but the code ticks it again. It turns both entries into magnitudes,
// 7.0 and 3.0, which leaves the window inverted.
TEST_F(JudgementFixture, AClickOnTheTickedNoneBoxKeepsItTickedAndMakesMagnitudes) {
    // As the settings load leaves them: signed entries while polarity is off.
    SetCtrlVal(win(), NUM_MIN, -7.0);
    SetCtrlVal(win(), NUM_MAX, -3.0);
    operate(CKBOX_NONE, 0); // the panel unticks it
    EXPECT_EQ(box(CKBOX_NONE), 1);
    EXPECT_EQ(box(CKBOX_NS), 0);
    EXPECT_EQ(entry(NUM_MIN), 7.0f);
    EXPECT_EQ(entry(NUM_MAX), 3.0f);
    EXPECT_EQ(state::judge.range_err, 1) << "7.0 above 3.0";
}

// The ±3000 ranges admit 500 and -500, and the tidy clamps them to ±300. The commit stores the
// clamped values even though the lower limit now lies above the upper one.
TEST_F(JudgementFixture, PolarityOnInDcX10WidensTheRangesWhileTheTidyClamps) {
    ready(kDcX10);
    ASSERT_EQ(highest(NUM_MIN), 300.0);
    SetCtrlVal(win(), NUM_MAX, 12.345);
    operate(CKBOX_NS, 1);
    EXPECT_EQ(entry(NUM_MAX), 12.34f) << "the click tidies the upper entry";
    EXPECT_EQ(lowest(NUM_MIN), -3000.0);
    EXPECT_EQ(highest(NUM_MAX), 3000.0);
    EXPECT_EQ(decimals(NUM_MAX), 1) << "the precision stays";
    operate(NUM_MIN, 500.0);
    operate(NUM_MAX, -500.0);
    EXPECT_EQ(entry(NUM_MIN), 300.0f);
    EXPECT_EQ(entry(NUM_MAX), -300.0f);
    EXPECT_EQ(state::judge.SVmin, 300.0f);
    EXPECT_EQ(state::judge.SVmax, -300.0f);
}

// The meter switching off gives the DC x1 range of 0..3000. The tidy still keeps AC fine's two
// decimals, so 12.345 becomes 12.34.
TEST_F(JudgementFixture, MeterOffAppliesTheDcX1WindowButTidiesInTheModeLeft) {
    state::judge.SVmax = 12.345f;
    ready(kAcFine);
    slot(status(kOff));
    EXPECT_EQ(lowest(NUM_MAX), 0.0);
    EXPECT_EQ(highest(NUM_MAX), 3000.0);
    EXPECT_EQ(entry(NUM_MAX), 12.34f) << "measure_mode is still AC fine";
}

// Right clicks act on none of the four controls: Judge_sel stays 0, 12.36 is not cut to one
// decimal, and SVmax keeps 0.0.
TEST_F(JudgementFixture, OnlyACommitActs) {
    ready(kDcX1);
    SetCtrlVal(win(), CKBOX_NS, 1);
    SetCtrlVal(win(), NUM_MAX, 12.36);
    for (const int id : {CKBOX_NS, CKBOX_NONE, NUM_MIN, NUM_MAX})
        ui::deliverControlEvent(win(), id, EVENT_RIGHT_CLICK);
    EXPECT_EQ(state::judge.Judge_sel, 0);
    EXPECT_EQ(entry(NUM_MAX), 12.36f);
    EXPECT_EQ(state::judge.SVmax, 0.0f);
}

} // namespace
