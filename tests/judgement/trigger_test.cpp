// Arming the trigger and capturing readings: readout, polarity, judgement and sample code.
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "tests/judgement/judgement_fixture.h"
#include "tests/support/case_name.h"

#include <cmath>
#include <optional>
#include <ostream>

using namespace frames;

namespace {

// Lamp colours as the expectations read them: blue for OK and for north, red for NG and for south,
// grey for an unlit lamp.
constexpr int kBlue = 0x0000FF;
constexpr int kRed = 0xFF0000;
constexpr int kGrey = 0xB0B0B0;
constexpr int kUnpainted = 0x123456; // set before the capture

// SetUp paints the polarity and trigger lamps kUnpainted. That lets each expectation tell a lamp
// the capture painted from one it left alone.
class Trigger : public judgement_test::JudgementFixture {
protected:
    void SetUp() override {
        JudgementFixture::SetUp();
        for (const int id : {TEXTMSG_tPOL, TEXTMSG_TRIG_OK, TEXTMSG_TRIG_NG})
            SetCtrlAttribute(win(), id, ATTR_TEXT_COLOR, kUnpainted);
    }
    // A failing ASSERT here ends only this helper. The calling test goes on.
    void arm() {
        press(SW_TRIG);
        ASSERT_EQ(state::judge.In_Trig_mode, 1);
    }
    // The controls are written without a commit. The stored SVmin, SVmax and Judge_ChkBox keep
    // their values, so only the panel holds this window.
    void window(float lower, float upper, int judge) {
        SetCtrlVal(win(), NUM_MIN, static_cast<double>(lower));
        SetCtrlVal(win(), NUM_MAX, static_cast<double>(upper));
        SetCtrlVal(win(), CHECK_JUDGE, judge);
    }
    // F9 and a right click are the two capture gestures; they are checked only while the trigger
    // is armed.
    void f9() { frontend.key(win(), VAL_F9_VKEY); }
    void rightClick() { frontend.rightClick(win()); }
};

// With frame as nullopt, no measurement is slotted and the capture sees only what the status left.
// sel is Judge_sel for the case. code is the expected first entry of data_buf.
struct CaptureCase {
    const char* name;
    uint8_t status, sel;
    std::optional<Bytes> frame;
    float lower, upper;
    int judge;
    const char *pol, *shown;
    int pol_color, ok_color, ng_color;
    int32_t code;
};
void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

// The same count of -123 against 10..20 is OK when sel is 0, because the magnitude 12.3 is judged.
// It is NG when sel is 1, because -12.3 is judged. In these rows the code carries the sign of the
// polarity shown and the raw count in its low digits. The over-range rows read 1500000 in place of
// 1000000.
const CaptureCase kCaptures[] = {
    {"DcMagnitudeInside", kDcX1, 0, measure(kFine, -123), 10.0f, 20.0f, 1, "S", "12.3", kRed, kBlue,
     kGrey, -1000123},
    {"DcSignedOutside", kDcX1, 1, measure(kFine, -123), 10.0f, 20.0f, 1, "S", "12.3", kRed, kGrey,
     kRed, -1000123},
    {"DcNorth", kDcX1, 1, measure(kFine, 123), 12.3f, 12.3f, 1, "N", "12.3", kBlue, kBlue, kGrey,
     1000123},
    {"DcZeroInMilliTesla", kDcX1, 0, measure(kFine, 0), 0.0f, 0.0f, 1, " ", "0.0", kUnpainted,
     kBlue, kGrey, -1000000},
    {"DcZeroInGauss", kDcX1 | kGauss, 0, measure(kFine, 0), 1.0f, 2.0f, 1, " ", "0", kUnpainted,
     kGrey, kRed, -1000000},
    {"DcX1GaussIsNotDivided", kDcX1 | kGauss, 0, measure(kFine, 123), 123.0f, 123.0f, 1, "N", "123",
     kBlue, kBlue, kGrey, 1000123},
    {"DcX10Gauss", kDcX10 | kGauss, 0, measure(kFine, 1234), 123.4f, 123.4f, 1, "N", "123.4", kBlue,
     kBlue, kGrey, 1001234},
    {"DcX10OneStepAbove", kDcX10, 0, measure(kFine, 1235), 12.3f, 12.34f, 1, "N", "12.35", kBlue,
     kGrey, kRed, 1001235},
    {"AcCoarse", kAcCoarse, 0, measure(kCoarse, 1234), 123.4f, 123.4f, 1, "", "123.4", kUnpainted,
     kBlue, kGrey, 1012340},
    {"AcFine", kAcFine, 0, measure(kFine, 1234), 12.34f, 12.34f, 1, "", "12.34", kUnpainted, kBlue,
     kGrey, 1001234},
    {"JudgementOffGreysBoth", kDcX1, 0, measure(kFine, 150), 10.0f, 20.0f, 0, "N", "15.0", kBlue,
     kGrey, kGrey, 1000150},
    {"InvertedWindowIsNg", kDcX1, 0, measure(kFine, 150), 20.0f, 10.0f, 1, "N", "15.0", kBlue,
     kGrey, kRed, 1000150},
    {"OverRangeNorth", kDcX1, 0, measure(kFine, 32767), 0.0f, 3000.0f, 1, "N", "-----", kBlue,
     kGrey, kRed, 1532767},
    {"OverRangeSouth", kDcX1, 1, measure(kFine, -32768), -3000.0f, 3000.0f, 1, "S", "-----", kRed,
     kGrey, kRed, -1532768},
    {"OverRangeByStatusAtZero", kDcX1 | kOver, 0, std::nullopt, 0.0f, 3000.0f, 1, " ", "-----",
     kUnpainted, kGrey, kRed, -1500000},
    {"OverRangeJudgementOff", kDcX1, 0, measure(kFine, 32767), 0.0f, 3000.0f, 0, "N", "-----",
     kBlue, kGrey, kGrey, 1532767},
};

class Capture : public Trigger, public testing::WithParamInterface<CaptureCase> {};

// The frame is slotted before the window and the arm. The polarity text is cleared so that a " "
// or "" found afterwards was written by the capture. Recording is switched on so that this single
// F9 stores exactly one code.
TEST_P(Capture, ShowsJudgesAndCodes) {
    const CaptureCase& c = GetParam();
    state::judge.Judge_sel = c.sel;
    ready(c.status);
    if (c.frame) slot(*c.frame);
    SetCtrlVal(win(), TEXTMSG_tPOL, "");
    window(c.lower, c.upper, c.judge);
    arm();
    state::rec.recording_data = 1;
    f9();
    EXPECT_EQ(text(TEXTMSG_tPOL), c.pol);
    EXPECT_EQ(textColor(TEXTMSG_tPOL), c.pol_color);
    EXPECT_EQ(text(TEXTMSG_TRIG), c.shown);
    EXPECT_EQ(textColor(TEXTMSG_TRIG_OK), c.ok_color);
    EXPECT_EQ(textColor(TEXTMSG_TRIG_NG), c.ng_color);
    EXPECT_EQ(state::rec.data_count, 1);
    EXPECT_EQ(state::rec.data_buf[0], c.code);
}

INSTANTIATE_TEST_SUITE_P(Cases, Capture, testing::ValuesIn(kCaptures), testing_support::CaseName());

// Neither gesture changes the readout, a lamp or trig_value while the trigger is disarmed.
TEST_F(Trigger, DisarmedIgnoresF9AndRightClick) {
    ready(kDcX1);
    slot(measure(kFine, 123));
    window(0.0f, 100.0f, 1);
    SetCtrlVal(win(), TEXTMSG_TRIG, " ");
    f9();
    rightClick();
    EXPECT_EQ(text(TEXTMSG_TRIG), " ");
    EXPECT_EQ(textColor(TEXTMSG_TRIG_OK), kUnpainted);
    EXPECT_EQ(textColor(TEXTMSG_tPOL), kUnpainted);
    EXPECT_EQ(state::judge.trig_value, 0);
}

// Shift+F9 leaves the earlier readout of 12.3 in place. The plain F9 that follows shows 45.6 from
// the later frame.
TEST_F(Trigger, RightClickAndPlainF9CaptureButShiftF9DoesNot) {
    ready(kDcX1);
    arm();
    slot(measure(kFine, 123));
    rightClick();
    EXPECT_EQ(text(TEXTMSG_TRIG), "12.3");
    slot(measure(kFine, 456));
    frontend.key(win(), VAL_F9_VKEY | VAL_SHIFT_MODIFIER);
    EXPECT_EQ(text(TEXTMSG_TRIG), "12.3");
    f9();
    EXPECT_EQ(text(TEXTMSG_TRIG), "45.6");
    EXPECT_EQ(state::judge.In_Trig_mode, 1) << "a capture leaves the trigger armed";
}

// The first capture, taken while not recording, is not stored. The three that follow all count:
// data_count, TRIG_cnt and the count text each read 3.
TEST_F(Trigger, OnlyARunningRecordingStoresCapturesAndACyclicOneCountsThem) {
    ready(kDcX1);
    arm();
    slot(measure(kFine, 123));
    f9();
    EXPECT_EQ(state::rec.data_count, 0);
    state::rec.recording_data = 1;
    for (int i = 0; i < 3; ++i) f9();
    EXPECT_EQ(state::rec.data_count, 3);
    EXPECT_EQ(state::rec.TRIG_cnt, 3);
    EXPECT_EQ(text(TEXTMSG_DATACOUNT), "3");
}

// The second press disarms and writes the label back. A right click on the button toggles nothing.
TEST_F(Trigger, ButtonArmsAndDisarms) {
    ready(kDcX1);
    SetCtrlVal(win(), TEXTBTN_TRIG, " ");
    press(SW_TRIG);
    EXPECT_EQ(state::judge.In_Trig_mode, 1);
    EXPECT_EQ(text(TEXTBTN_TRIG), " ") << "arming writes nothing";
    press(SW_TRIG);
    EXPECT_EQ(state::judge.In_Trig_mode, 0);
    EXPECT_EQ(text(TEXTBTN_TRIG), "TRIGGER");
    ui::deliverControlEvent(win(), SW_TRIG, EVENT_RIGHT_CLICK);
    EXPECT_EQ(state::judge.In_Trig_mode, 0) << "only a commit acts";
}

// The status frame sets error_gen. After that, presses neither arm nor disarm, but a trigger armed
// directly through the state still captures on F9.
TEST_F(Trigger, ButtonDoesNothingWhileTheMeterReportsAnErrorButACaptureRuns) {
    ready(kDcX1);
    slot(measure(kFine, 123));
    slot(status(kDcX1, 7));
    ASSERT_EQ(state::link.error_gen, 1);
    press(SW_TRIG);
    EXPECT_EQ(state::judge.In_Trig_mode, 0);
    state::judge.In_Trig_mode = 1;
    press(SW_TRIG);
    EXPECT_EQ(state::judge.In_Trig_mode, 1);
    f9();
    EXPECT_EQ(text(TEXTMSG_TRIG), "12.3");
}

// Pressing the mode button disarms, and a later F9 leaves the readout blank.
TEST_F(Trigger, ModeDisarms) {
    ready(kDcX1);
    arm();
    press(SW_MODE);
    EXPECT_EQ(state::judge.In_Trig_mode, 0);
    EXPECT_EQ(text(TEXTBTN_TRIG), "TRIGGER");
    slot(measure(kFine, 123));
    f9();
    EXPECT_EQ(text(TEXTMSG_TRIG), " ");
}

// A status of kOff disarms, blanks the readout and restores the button label. After that a right
// click captures nothing.
TEST_F(Trigger, MeterSwitchingOffDisarms) {
    ready(kDcX1);
    arm();
    slot(measure(kFine, 123));
    f9();
    ASSERT_EQ(text(TEXTMSG_TRIG), "12.3");
    slot(status(kOff));
    EXPECT_EQ(state::judge.In_Trig_mode, 0);
    EXPECT_EQ(text(TEXTMSG_TRIG), " ");
    EXPECT_EQ(text(TEXTBTN_TRIG), "TRIGGER");
    rightClick();
    EXPECT_EQ(text(TEXTMSG_TRIG), " ");
}

// Before any AC coarse frame, auto_AC_x1 is 0. The count of 123 from the DC frame then shows as
// 1.23 and is judged at that value, so the window 1.23..1.23 is OK.
TEST_F(Trigger, AcCoarseBeforeItsFirstFrameJudgesTheCountAsShown) {
    ready(kDcX1);
    slot(measure(kFine, 123));
    slot(status(kAcCoarse));
    ASSERT_EQ(state::link.auto_AC_x1, 0);
    window(1.23f, 1.23f, 1);
    arm();
    f9();
    EXPECT_EQ(text(TEXTMSG_TRIG), "1.23");
    EXPECT_EQ(textColor(TEXTMSG_TRIG_OK), kBlue);
}

// Stored limits of 50..60 and an unticked Judge_ChkBox would both give grey. The OK lamp lights
// because the capture reads the entries at 12.3 and the ticked box.
TEST_F(Trigger, JudgesAgainstTheEntriesAndTheBoxNotTheStoredLimitsAndTheSwitch) {
    state::judge.SVmin = 50.0f;
    state::judge.SVmax = 60.0f;
    ready(kDcX1);
    slot(measure(kFine, 123));
    window(12.3f, 12.3f, 1);
    state::judge.Judge_ChkBox = 0;
    arm();
    f9();
    EXPECT_EQ(textColor(TEXTMSG_TRIG_OK), kBlue);
}

// In AC coarse, the count of 1234 reads 123.4. It lies inside 123.4..123.4 and outside
// 123.5..200.0, and the live lamps and the trigger lamps must agree in both cases.
TEST_F(Trigger, LiveAndTriggerJudgeAnAcCoarseReadingAlike) {
    ready(kAcCoarse);
    state::judge.Judge_ChkBox = 1;
    const struct {
        float lower, upper;
        int lit;
    } cases[] = {{123.4f, 123.4f, TEXTMSG_OK}, {123.5f, 200.0f, TEXTMSG_NG}};
    for (const auto& c : cases) {
        state::judge.SVmin = c.lower;
        state::judge.SVmax = c.upper;
        window(c.lower, c.upper, 1);
        // mNG_OK_cmp is reset before each frame, so every round starts its comparison from the
        // same value.
        state::link.mNG_OK_cmp = 0xFF;
        slot(measure(kCoarse, 1234));
        arm();
        f9();
        // Disarming here matters: arm presses the button, and if the trigger were still armed that
        // press would disarm it and the assertion would fail.
        press(SW_TRIG);
        const bool ok = c.lit == TEXTMSG_OK;
        EXPECT_EQ(textColor(TEXTMSG_OK), ok ? kBlue : kGrey) << c.lower;
        EXPECT_EQ(textColor(TEXTMSG_TRIG_OK), ok ? kBlue : kGrey) << c.lower;
        EXPECT_EQ(textColor(TEXTMSG_TRIG_NG), ok ? kGrey : kRed) << c.lower;
    }
}

// The NaN upper limit loads into the entry without setting range_err and leaves the in-order
// picture. The live result becomes 2, not the 1 that OK gives elsewhere, and the trigger lamp
// lights red.
TEST_F(Trigger, NanStoredLimitJudgesNgWithoutUndefinedBehaviour) {
    state::judge.SVmax = std::nanf("");
    ready(kDcX1);
    EXPECT_TRUE(std::isnan(entry(NUM_MAX)));
    EXPECT_EQ(state::judge.range_err, 0);
    EXPECT_EQ(picture(), "icon\\buho1.bmp");
    state::judge.Judge_ChkBox = 1;
    slot(measure(kFine, 123));
    EXPECT_EQ(state::link.mea_NG_OK, 2);
    SetCtrlVal(win(), CHECK_JUDGE, 1);
    arm();
    f9();
    EXPECT_EQ(textColor(TEXTMSG_TRIG_NG), kRed);
}

} // namespace
