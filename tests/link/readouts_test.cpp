// Measurement frames: values, peaks, polarity, over range, AC range, sample codes, the live
// judgement and the hold after MODE.
#include "link/readouts.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/support/case_name.h"
#include "tests/support/link_fixture.h"
#include "window/command_buttons.h"

#include <functional>
#include <vector>

using namespace frames;

namespace {

class Readouts : public link_test::LinkFixture {
protected:
    // This copies the first buf_count codes of stby_buf. Later tests show that the count covers
    // only the most recent slot.
    std::vector<int32_t> batch() const {
        const auto& s = state::link;
        return {s.stby_buf, s.stby_buf + s.buf_count};
    }
};

// Each case is one status and one measurement frame, together with the state and texts they should
// leave.
struct FrameCase {
    const char* name;
    uint8_t status;
    uint8_t type;
    int16_t value, peak;
    int32_t measure_val, code;
    uint8_t mode, coarse, over;
    const char *cur, *peakText, *cpol;
    int cpol_color; // -1: not looked at
};

constexpr int kAny = -1;

// Codes follow from the table. An in-range DC count is its own code; AC coarse counts become ten
// times the magnitude plus 2000000, so 1234 gives 12340 and then 2012340. Over range gives ±500000
// while measure_val keeps the raw count. The DC x1 limit is 32700 and the AC limit is 15000. In AC
// the mode follows the frame's type, not the status: a fine frame under coarse status gives mode
// 3.
const FrameCase kFrames[] = {
    {"DcX1mT", kDcX1, kFine, 7, 7, 7, 7, 0, 0, 0, "0.7", "0.7", "N", 0x0000FF},
    {"DcX1G", kDcX1 | kGauss, kFine, 7, 7, 7, 7, 0, 0, 0, "7", "7", "N", 0x0000FF},
    {"DcX1AtTheLimit", kDcX1, kFine, 32700, 32700, 32700, 32700, 0, 0, 0, "3270.0", "3270.0", "N",
     0x0000FF},
    {"DcX1OverTheLimit", kDcX1, kFine, 32701, 100, 32701, 500000, 0, 0, 1, "-----", "-----", "N",
     0x0000FF},
    {"DcX1UnderTheNegativeLimit", kDcX1, kFine, -32701, 100, -32701, -500000, 0, 0, 1, "-----",
     "-----", "S", 0xFF0000},
    {"DcX1TypeBitIsNotLookedAt", kDcX1, kCoarse, -7, 0, -7, -7, 0, 0, 0, "0.7", "0.0", "S",
     0xFF0000},
    {"DcX10mT", kDcX10, kFine, 1234, 1234, 1234, 1234, 1, 0, 0, "12.34", "12.34", "N", 0x0000FF},
    {"DcX10GNegative", kDcX10 | kGauss, kFine, -56, -56, -56, -56, 1, 0, 0, "5.6", "5.6", "S",
     0xFF0000},
    {"DcX10PeakOverTheLimit", kDcX10, kFine, 100, 32701, 100, 100, 1, 0, 0, "1.00", "-----", "N",
     0x0000FF},
    {"DcX10CoarsePeakAtItsLimit", kDcX10 | kPeakCoarse, kFine, 100, 15000, 100, 100, 1, 0, 0,
     "1.00", "-----", "N", 0x0000FF},
    {"DcX10CoarsePeakBelowItsLimit", kDcX10 | kPeakCoarse, kFine, 100, 14999, 100, 100, 1, 0, 0,
     "1.00", "1499.9", "N", 0x0000FF},
    {"AcCoarse", kAcCoarse, kCoarse, 1234, 1234, 12340, 2012340, 2, 1, 0, "123.4", "12.34", " ",
     kAny},
    {"AcCoarseG", kAcCoarse | kGauss, kCoarse, 1234, 1234, 12340, 2012340, 2, 1, 0, "1234", "123.4",
     " ", kAny},
    {"AcCoarseAtTheLimit", kAcCoarse, kCoarse, -15000, 0, 150000, 2150000, 2, 1, 0, "1500.0",
     "0.00", " ", kAny},
    {"AcCoarseOverTheLimit", kAcCoarse, kCoarse, 15001, 0, 15001, 500000, 2, 0, 1, "-----", "-----",
     "N", 0x0000FF},
    {"AcFineNegative", kAcFine, kFine, -1234, -1234, 1234, 1234, 3, 0, 0, "12.34", "12.34", " ",
     kAny},
    {"AcFineUnderTheNegativeLimit", kAcFine, kFine, -15001, 0, -15001, -500000, 3, 0, 1, "-----",
     "-----", "S", 0xFF0000},
    {"AcFineFrameInCoarseStatus", kAcCoarse, kFine, 1234, 0, 1234, 1234, 3, 0, 0, "12.34", "0.00",
     " ", kAny},
    {"AcCoarseFrameInFineStatus", kAcFine, kCoarse, 1234, 0, 12340, 2012340, 2, 1, 0, "123.4",
     "0.00", " ", kAny},
    {"AcPeakHasNoLimitInFineResolution", kAcFine, kFine, 1, 32767, 1, 1, 3, 0, 0, "0.01", "327.67",
     " ", kAny},
};

class Frame : public Readouts, public testing::WithParamInterface<FrameCase> {};

TEST_P(Frame, ShowsAndCodes) {
    const FrameCase& c = GetParam();
    ready(c.status);
    slot(measure(c.type, c.value, c.peak));
    const auto& s = state::link;
    EXPECT_EQ(s.measure_val, c.measure_val);
    EXPECT_EQ(s.Peak_value, c.peak);
    // A single measurement frame must leave exactly one code.
    EXPECT_EQ(batch(), std::vector<int32_t>{c.code});
    EXPECT_EQ(s.measure_mode, c.mode);
    EXPECT_EQ(s.auto_AC_x1, c.coarse);
    EXPECT_EQ(s.mOver_lange, c.over);
    EXPECT_EQ(text(TEXTMSG_CUR), c.cur);
    EXPECT_EQ(text(TEXTMSG_PEAK), c.peakText);
    EXPECT_EQ(text(TEXTMSG_cPOL), c.cpol);
    if (c.cpol_color != kAny) {
        EXPECT_EQ(textColor(TEXTMSG_cPOL), c.cpol_color);
    }
}

// CaseName names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, Frame, testing::ValuesIn(kFrames), testing_support::CaseName());

// In DC the peak polarity follows the peak's sign. A zero count blanks both polarity texts but
// keeps their earlier colours.
TEST_F(Readouts, PeakPolarityFollowsThePeakSignInDc) {
    ready(kDcX1);
    slot(measure(kFine, 100, -300));
    EXPECT_EQ(text(TEXTMSG_pPOL), "S");
    EXPECT_EQ(textColor(TEXTMSG_pPOL), 0xFF0000);
    slot(measure(kFine, 0, 0));
    EXPECT_EQ(text(TEXTMSG_cPOL), " ");
    EXPECT_EQ(textColor(TEXTMSG_cPOL), 0x0000FF) << "a zero count leaves the colour";
    EXPECT_EQ(text(TEXTMSG_pPOL), " ");
    EXPECT_EQ(textColor(TEXTMSG_pPOL), 0xFF0000);
}

// auto_AC_x1 stays 1 after leaving AC for DC x10. In mT, 1234 still reads 12.34, matching the
// value-text table.
TEST_F(Readouts, CoarseRangeStaysRememberedIntoDcX10) {
    ready(kAcCoarse);
    slot(measure(kCoarse, 100));
    slot(status(kDcX10));
    slot(measure(kFine, 1234));
    EXPECT_EQ(state::link.auto_AC_x1, 1);
    EXPECT_EQ(text(TEXTMSG_CUR), "12.34");
}

// Each frame's code is kept in order, but the texts come from the last frame: -200 shows as "20.0"
// and peak 70 as "7.0". mOver_lange is back to 0 because the last frame is in range.
TEST_F(Readouts, SlotWithSeveralFramesKeepsEveryCodeAndShowsTheLast) {
    ready(kDcX1);
    slot(join({measure(kFine, 100), measure(kFine, 32701), measure(kFine, -200, 70)}));
    EXPECT_EQ(batch(), (std::vector<int32_t>{100, 500000, -200}));
    EXPECT_EQ(state::link.mOver_lange, 0);
    EXPECT_EQ(text(TEXTMSG_CUR), "20.0");
    EXPECT_EQ(text(TEXTMSG_PEAK), "7.0");
    EXPECT_EQ(text(TEXTMSG_cPOL), "S");

    // In AC fine, -1234 is stored as its magnitude, the coarse 1234 as 2012340 and the coarse
    // 15001 as over range. The last frame makes the reading dashes.
    slot(status(kAcFine));
    slot(join({measure(kFine, -1234), measure(kCoarse, 1234), measure(kCoarse, 15001)}));
    EXPECT_EQ(batch(), (std::vector<int32_t>{1234, 2012340, 500000}));
    EXPECT_EQ(text(TEXTMSG_CUR), "-----");
}

// After an over-range slot the peak stays dashes while the same peak (50) keeps arriving. It shows
// again only when the peak changes to 60.
TEST_F(Readouts, PeakKeepsDashesAfterOverRangeUntilThePeakChanges) {
    ready(kDcX1);
    const struct {
        int16_t value, peak;
        const char* shown;
    } steps[] = {{100, 50, "5.0"}, {32701, 50, "-----"}, {100, 50, "-----"}, {100, 60, "6.0"}};
    for (const auto& st : steps) {
        slot(measure(kFine, st.value, st.peak));
        EXPECT_EQ(text(TEXTMSG_PEAK), st.shown) << st.value << " " << st.peak;
    }
}

// After MODE both readouts go blank. Only in-range measurement slots move pass_cnt (2, 1, 0 here).
// The peak reappears on the slot that reaches 0 and the current value one slot later, while over
// range shows dashes even during the hold.
TEST_F(Readouts, HoldAfterModeCountsValueSlotsOnly) {
    ready(kDcX1);
    slot(measure(kFine, 100, 100));
    press(SW_MODE);
    ASSERT_EQ(text(TEXTMSG_CUR), " ");
    ASSERT_EQ(text(TEXTMSG_PEAK), " ");
    const struct {
        Bytes bytes;
        const char *cur, *peak;
        uint8_t pass;
    } steps[] = {
        {measure(kFine, 200, 200), " ", " ", 2},
        {status(kDcX1), " ", " ", 2},                      // no measurement frame: does not count
        {measure(kFine, 32701, 200), "-----", "-----", 2}, // over range: dashes, does not count
        {measure(kFine, 300, 300), "-----", "-----", 1},
        {measure(kFine, 400, 400), "-----", "40.0", 0},
        {measure(kFine, 500, 400), "50.0", "40.0", 0},
    };
    int n = 0;
    for (const auto& st : steps) {
        slot(st.bytes);
        ++n;
        EXPECT_EQ(text(TEXTMSG_CUR), st.cur) << "slot " << n;
        EXPECT_EQ(text(TEXTMSG_PEAK), st.peak) << "slot " << n;
        EXPECT_EQ(state::link.pass_cnt, st.pass) << "slot " << n;
    }
}

// The record button lock clears only when a recording is on and the slot carries a measurement
// frame. A status-only slot, or no recording, keeps it.
TEST_F(Readouts, RecordButtonLockEndsOnceSamplesArriveDuringARecording) {
    ready(kDcX1);
    const struct {
        uint8_t recording;
        Bytes bytes;
        uint8_t lock_after;
    } cases[] = {{1, status(kDcX1), 1}, {1, measure(kFine, 5), 0}, {0, measure(kFine, 5), 1}};
    for (const auto& c : cases) {
        // Both flags are set again before each slot because the previous case may have cleared the
        // lock.
        state::rec.recording_data = c.recording;
        state::rec.rec_sw_active = 1;
        slot(c.bytes);
        EXPECT_EQ(state::rec.rec_sw_active, c.lock_after) << int(c.recording);
    }
}

struct JudgeCase {
    const char* name;
    float lower, upper;
    int ns;
    uint8_t status;
    std::vector<Bytes> slots;
    uint8_t result;
    int ok_color, ng_color;
};

// With ns 0 the magnitude is judged, so -500 (50.0 mT) is inside 40..60 and gives OK (1). With ns
// 1 the signed -50.0 is NG (2). Equal limits include the value. A frame that switches AC fine to
// coarse is judged on the fine scale: 500 gives 5.00, which is NG, while the next frame gives
// 50.0, which is OK. Over range 32701 is judged as 3270.1. An inverted window rejects 50.0. Lamps
// are blue for OK, red for NG and grey otherwise.
const JudgeCase kJudge[] = {
    {"MagnitudeInsideTheWindow", 40, 60, 0, kDcX1, {measure(kFine, -500)}, 1, 0x0000FF, 0xB0B0B0},
    {"SignedOutsideTheWindow", 40, 60, 1, kDcX1, {measure(kFine, -500)}, 2, 0xB0B0B0, 0xFF0000},
    {"ValueEqualToBothLimits", 0.9f, 0.9f, 1, kDcX1, {measure(kFine, 9)}, 1, 0x0000FF, 0xB0B0B0},
    {"DcX10Gauss",
     123.4f,
     123.4f,
     1,
     kDcX10 | kGauss,
     {measure(kFine, 1234)},
     1,
     0x0000FF,
     0xB0B0B0},
    {"AcCoarseJudgesTheRawFrameCount",
     123.4f,
     123.4f,
     0,
     kAcCoarse,
     {measure(kCoarse, 1234)},
     1,
     0x0000FF,
     0xB0B0B0},
    {"AcWithPolarityOnJudgesTheSignedCount",
     4,
     6,
     1,
     kAcFine,
     {measure(kFine, -500)},
     2,
     0xB0B0B0,
     0xFF0000},
    {"FrameThatChangesTheRangeIsJudgedOnTheOldScale",
     40,
     60,
     0,
     kAcFine,
     {measure(kCoarse, 500)},
     2,
     0xB0B0B0,
     0xFF0000},
    {"FramesAfterTheChangeOnTheirOwn",
     40,
     60,
     0,
     kAcFine,
     {measure(kCoarse, 500), measure(kCoarse, 500)},
     1,
     0x0000FF,
     0xB0B0B0},
    {"OverRangeIsJudgedByItsCount",
     3000,
     4000,
     1,
     kDcX1,
     {measure(kFine, 32701)},
     1,
     0x0000FF,
     0xB0B0B0},
    {"InvertedWindow", 60, 40, 0, kDcX1, {measure(kFine, 500)}, 2, 0xB0B0B0, 0xFF0000},
};

class LiveJudgement : public Readouts, public testing::WithParamInterface<JudgeCase> {};

TEST_P(LiveJudgement, AgainstTheStoredLimits) {
    const JudgeCase& c = GetParam();
    ready(c.status);
    // Judge_ChkBox 1 turns the live judgement on, and SVmin and SVmax are the limits it compares
    // against.
    state::judge.Judge_ChkBox = 1;
    state::judge.SVmin = c.lower;
    state::judge.SVmax = c.upper;
    // The entries may differ from the stored limits; the live judgement does not read them.
    SetCtrlVal(win(), NUM_MIN, 1000.0);
    SetCtrlVal(win(), NUM_MAX, 1000.0);
    // CKBOX_NS is read from the window, which is why the signed and magnitude cases differ for the
    // same frame.
    SetCtrlVal(win(), CKBOX_NS, c.ns);
    for (const Bytes& b : c.slots) slot(b);
    EXPECT_EQ(state::link.mea_NG_OK, c.result);
    EXPECT_EQ(textColor(TEXTMSG_OK), c.ok_color);
    EXPECT_EQ(textColor(TEXTMSG_NG), c.ng_color);
}

INSTANTIATE_TEST_SUITE_P(Cases, LiveJudgement, testing::ValuesIn(kJudge),
                         testing_support::CaseName());

// The lamps repaint only when the result changes, so a hand-set colour survives a slot with the
// same OK result. Turning the judgement off sets mea_NG_OK to 0 and greys both lamps.
TEST_F(Readouts, JudgementOffGreysTheLampsAndLampsRepaintOnlyOnAChange) {
    ready(kDcX1);
    state::judge.Judge_ChkBox = 1;
    state::judge.SVmin = 0;
    state::judge.SVmax = 100;
    slot(measure(kFine, 500));
    ASSERT_EQ(textColor(TEXTMSG_OK), 0x0000FF);
    SetCtrlAttribute(win(), TEXTMSG_OK, ATTR_TEXT_COLOR, 0x123456);
    slot(measure(kFine, 600));
    EXPECT_EQ(textColor(TEXTMSG_OK), 0x123456) << "same result: not repainted";

    state::judge.Judge_ChkBox = 0;
    slot(measure(kFine, 600));
    EXPECT_EQ(state::link.mea_NG_OK, 0);
    EXPECT_EQ(textColor(TEXTMSG_OK), 0xB0B0B0);
    EXPECT_EQ(textColor(TEXTMSG_NG), 0xB0B0B0);
}

} // namespace
