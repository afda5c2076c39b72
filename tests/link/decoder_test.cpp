// The reply decoder: slots of bytes against the meter state and what the window shows.
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"
#include "tests/support/case_name.h"
#include "tests/support/link_fixture.h"

#include <functional>
#include <vector>

using namespace frames;

namespace {

// Expected link state after the slot, one field per member that Slot reads. The fields are in the
// same order as the copy from state::link.
struct Meter {
    uint8_t power, load, once, old_state, mode, unit, over, peak_kind, auto_off, error;
};

// An expected integer attribute of one control, read back with GetCtrlAttribute.
struct Attr {
    int id, attribute, value;
};

// One parameterised case. The earlier slots are fed first, then arrange runs, then the slot under
// test is fed. After that the state, the listed texts and attributes, and the buffered sample
// codes are compared, and alsoCheck runs last.
struct DecoderCase {
    const char* name;
    std::vector<Bytes> before; // earlier slots
    Bytes slot;
    Meter meter;
    std::vector<std::pair<int, const char*>> texts;
    std::vector<Attr> attrs;
    std::vector<int32_t> batch; // the sample codes the slot left
    // Both hooks default to doing nothing, so most rows leave them out.
    std::function<void()> arrange = [] {};
    std::function<void()> alsoCheck = [] {};
};

// State when nothing has been decoded: old_state still 0xFF, load and unit 1, every other field 0.
constexpr Meter kStart = {0, 1, 0, 0xFF, 0, 1, 0, 0, 0, 0};
// State after a single status(kDcX1) slot: power, once and auto_off set, and old_state holding
// that status byte, with mode and unit 0.
constexpr Meter kReadyDcX1 = {1, 0, 1, kDcX1, 0, 0, 0, 0, 1, 0};

// For the cases' own checks, which run outside the fixture.
std::string shown(int id) {
    // Reads the control's current text from the panel behind state::window.mWin, which is the
    // window the decoder writes to.
    return ui::panelByHandle(state::window.mWin)->find(id)->text;
}

// Keeps only the first n bytes. For example, 6 of a 7-byte measurement gives a frame that the slot
// ends inside.
Bytes cut(Bytes b, std::size_t n) {
    b.resize(n);
    return b;
}

// Rows give name, earlier slots, slot, expected meter, texts, attributes, batch, then optional
// arrange and alsoCheck. In the worked measurement the sample code -200 reads "20.0" with polarity
// S in DC x1 but "2.00" in DC x10, so the mode sets the decimal point, and the peak of +200 reads
// N. A start byte with an unknown type skips seven bytes, swallowing the status frame after it, so
// the state stays DcX1. A meter-off report ends the slot: of 100, off, 200 only 100 is buffered.
const DecoderCase kCases[] = {
    {"WorkedStatusExample",
     {},
     {0x02, 0xA1, 0x41, 0x00, 0x1B},
     {1, 0, 1, 0x41, 1, 0, 0, 0, 1, 0},
     {{TEXTMSG_UNIT, "mT"},
      {TMSG_cmpUNIT1, "mT"},
      {TMSG_cmpUNIT2, "mT"},
      {TEXTMSG_HOLD, "Peak HOLD"},
      {TEXTMSG_dTRIG, "TRIG."},
      {TEXTSYM_ACDC, " "}},
     {{TEXTMSG_DC10, ATTR_TEXT_COLOR, 0x0075FF},
      {TEXTMSG_DC, ATTR_TEXT_COLOR, 0xB0B0B0},
      {TEXTMSG_LOAD, ATTR_TEXT_COLOR, 0xB0B0B0},
      {SW_POWER, ATTR_CMD_BUTTON_COLOR, 0xFFA86F},
      {SW_MODE, ATTR_DIMMED, 0},
      {CKBOX_NS, ATTR_CTRL_MODE, VAL_HOT}},
     {}},
    {"WorkedMeasurementExampleInDcX1",
     {status(kDcX1)},
     {0x02, 0xA2, 0xFF, 0x38, 0x00, 0xC8, 0x5C},
     kReadyDcX1,
     {{TEXTMSG_CUR, "20.0"}, {TEXTMSG_cPOL, "S"}, {TEXTMSG_PEAK, "20.0"}, {TEXTMSG_pPOL, "N"}},
     {{TEXTMSG_cPOL, ATTR_TEXT_COLOR, 0xFF0000}, {TEXTMSG_pPOL, ATTR_TEXT_COLOR, 0x0000FF}},
     {-200}},
    {"WorkedMeasurementExampleInDcX10",
     {status(kDcX10)},
     {0x02, 0xA2, 0xFF, 0x38, 0x00, 0xC8, 0x5C},
     {1, 0, 1, kDcX10, 1, 0, 0, 0, 1, 0},
     {{TEXTMSG_CUR, "2.00"}, {TEXTMSG_cPOL, "S"}, {TEXTMSG_PEAK, "2.00"}, {TEXTMSG_pPOL, "N"}},
     {},
     {-200}},
    {"WrongChecksumIsNotDecoded",
     {},
     {0x02, 0xA1, 0x41, 0x00, 0x1C},
     kStart,
     {},
     {{SW_POWER, ATTR_CMD_BUTTON_COLOR, 0xD2D2D2}},
     {}},
    {"StatusByteFfIsTheStartValueAndNotDecoded", {}, status(0xFF), kStart, {}, {}, {}},
    {"MeterOffEndsTheSlotWithoutReadout",
     {status(kDcX1)},
     join({measure(kFine, 100), status(kOff), measure(kFine, 200)}),
     {0, 0, 0, kDcX1, 0, 0, 0, 0, 1, 0},
     {{TEXTMSG_CUR, " "},
      {TEXTMSG_PEAK, " "},
      {TEXTMSG_UNIT, " "},
      {TEXTMSG_HOLD, " "},
      {TMSG_cmpUNIT2, " "},
      {TEXTBTN_TRIG, "TRIGGER"}},
     {{SW_POWER, ATTR_CMD_BUTTON_COLOR, 0xD2D2D2},
      {SW_MODE, ATTR_DIMMED, 1},
      {CKBOX_NONE, ATTR_DIMMED, 1},
      {SW_POWER, ATTR_DIMMED, 0},
      {SIZE_BUTTON2, ATTR_DIMMED, 0},
      {TEXTMSG_DC, ATTR_TEXT_COLOR, 0xB0B0B0},
      {TEXTTITLE_REC, ATTR_TEXT_COLOR, 0xFFFFFF}},
     {100}},
    {"FirstOffReportDimsTheControls",
     {},
     status(kOff),
     {0, 0, 0, 0xFF, 0, 1, 0, 0, 0, 0},
     {},
     {{SW_MODE, ATTR_DIMMED, 1}, {CHECK_JUDGE, ATTR_DIMMED, 1}, {SW_POWER, ATTR_DIMMED, 0}},
     {}},
    {"StatusThenMeasurementBothDecoded",
     {},
     join({status(kDcX1), measure(kFine, 1234, 1234)}),
     kReadyDcX1,
     {{TEXTMSG_CUR, "123.4"}, {TEXTMSG_PEAK, "123.4"}, {TEXTMSG_cPOL, "N"}},
     {},
     {1234}},
    {"LoadingLightsTheLampAndShowsDashes",
     {},
     status(kDcX1 | kLoading),
     {1, 1, 0, kDcX1 | kLoading, 0, 1, 0, 0, 0, 0},
     {{TEXTMSG_CUR, "-----"}},
     {{TEXTMSG_LOAD, ATTR_TEXT_COLOR, 0xE35633}, {SW_POWER, ATTR_CMD_BUTTON_COLOR, 0xFFA86F}},
     {}},
    {"LoadingEndDropsTheRecordingAndUndims",
     {status(kOff), status(kDcX1 | kLoading)},
     status(kDcX1 | kGauss),
     {1, 0, 1, kDcX1 | kGauss, 0, 1, 0, 0, 1, 0},
     {{TEXTMSG_HOLD, "Peak HOLD"},
      {TEXTMSG_dTRIG, "TRIG."},
      {TEXTMSG_UNIT, "G"},
      {TMSG_cmpUNIT1, "G"}},
     {{TEXTMSG_LOAD, ATTR_TEXT_COLOR, 0xB0B0B0},
      {SW_MODE, ATTR_DIMMED, 0},
      {NUM_recTIME, ATTR_DIMMED, 1},
      {TEXTMSG_DC, ATTR_TEXT_COLOR, 0x0075FF}},
     {},
     [] {
         // Recording flags set before the slot that ends loading, so the test can see that the end
         // of loading clears recording_data and data_count.
         state::rec.recording_data = 1;
         state::rec.data_count = 5;
         state::rec.continue_rec = 1;
     },
     [] {
         // The end of loading also sets mNG_OK_cmp back to 0xFF.
         EXPECT_EQ(state::rec.recording_data, 0);
         EXPECT_EQ(state::rec.data_count, 0);
         EXPECT_EQ(state::link.mNG_OK_cmp, 0xFF);
     }},
    {"ModeChangeToAcDimsTheJudgementControls",
     {status(kDcX1), measure(kFine, 100)},
     status(kAcCoarse | kPeakCoarse | 0x10),
     {1, 0, 1, kAcCoarse | kPeakCoarse | 0x10, 2, 0, 0, 1, 0, 0},
     {{TEXTSYM_ACDC, "~"}, {TEXTMSG_cPOL, " "}},
     {{TEXTMSG_AC_AUTO, ATTR_TEXT_COLOR, 0x0075FF},
      {TEXTMSG_DC, ATTR_TEXT_COLOR, 0xB0B0B0},
      {CKBOX_NS, ATTR_CTRL_MODE, VAL_INDICATOR},
      {CKBOX_NONE, ATTR_CTRL_MODE, VAL_INDICATOR},
      {CHECK_JUDGE, ATTR_DIMMED, 1},
      {CHECK_BUZZER, ATTR_DIMMED, 1},
      {NUM_MAX, ATTR_DIMMED, 1},
      {CKBOX_NONE, ATTR_DIMMED, 1},
      {SW_MODE, ATTR_DIMMED, 0}},
     {},
     [] {},
     [] { EXPECT_EQ(state::link.Peak_old, 0xFFFF); }},
    {"ModeChangeBackToDc",
     {status(kDcX1), status(kAcFine)},
     status(kDcX10),
     {1, 0, 1, kDcX10, 1, 0, 0, 0, 1, 0},
     {{TEXTSYM_ACDC, " "}},
     {{TEXTMSG_AC_AUTO, ATTR_TEXT_COLOR, 0xB0B0B0},
      {TEXTMSG_DC10, ATTR_TEXT_COLOR, 0x0075FF},
      {CKBOX_NS, ATTR_CTRL_MODE, VAL_HOT},
      {CHECK_JUDGE, ATTR_DIMMED, 0},
      {NUM_MIN, ATTR_DIMMED, 0}},
     {}},
    {"SameAcModeAcrossAPowerCycleLeavesTheAcLampGrey",
     {status(kAcCoarse), status(kOff), status(kAcCoarse | kLoading)},
     status(kAcCoarse),
     {1, 0, 1, kAcCoarse, 2, 0, 0, 0, 1, 0},
     {{TEXTSYM_ACDC, "~"}},
     {{TEXTMSG_AC_AUTO, ATTR_TEXT_COLOR, 0xB0B0B0}, {CHECK_JUDGE, ATTR_DIMMED, 0}},
     {}},
    {"OtherStatusChangeInTheSameAcModeKeepsTheAcLampLit",
     {status(kAcCoarse)},
     status(kAcCoarse | 0x10),
     {1, 0, 1, kAcCoarse | 0x10, 2, 0, 0, 0, 0, 0},
     {},
     {{TEXTMSG_AC_AUTO, ATTR_TEXT_COLOR, 0x0075FF}, {CHECK_JUDGE, ATTR_DIMMED, 1}},
     {}},
    {"OnAgainWithoutLoadingDecodesMeasurementsButNotStatus",
     {status(kDcX1), status(kOff)},
     join({status(kDcX10), measure(kFine, 1234)}),
     {1, 0, 0, kDcX10, 0, 0, 0, 0, 1, 0},
     {{TEXTMSG_UNIT, " "}, {TEXTMSG_CUR, "123.4"}},
     {{SW_MODE, ATTR_DIMMED, 1}, {SW_POWER, ATTR_CMD_BUTTON_COLOR, 0xFFA86F}},
     {1234}},
    {"OffDuringLoadingThenTheSameLoadingByteIsNotDecoded",
     {status(kDcX1 | kLoading), status(kOff)},
     status(kDcX1 | kLoading),
     {0, 0, 0, kDcX1 | kLoading, 0, 1, 0, 0, 0, 0},
     {},
     {},
     {}},
    {"RepeatedStatusReadsOnlyTheErrorByte",
     {status(kDcX1)},
     status(kDcX1, 7),
     {1, 0, 1, kDcX1, 0, 0, 0, 0, 1, 1},
     {{TEXTMSG_UNIT, "marked"}, {TEXTMSG_CUR, "Err7"}},
     {},
     {},
     [] { SetCtrlVal(state::window.mWin, TEXTMSG_UNIT, "marked"); }},
    {"ErrorWhileReadyIsShown",
     {status(kDcX1), measure(kFine, 100)},
     status(kDcX1, 255),
     {1, 0, 1, kDcX1, 0, 0, 0, 0, 1, 1},
     {{TEXTMSG_CUR, "Err255"}, {TEXTMSG_cPOL, " "}},
     {},
     {}},
    {"ErrorWhileLoadingIsNeitherShownNorKept",
     {status(kDcX1 | kLoading)},
     status(kDcX1 | kLoading, 12),
     {1, 1, 0, kDcX1 | kLoading, 0, 1, 0, 0, 0, 0},
     {{TEXTMSG_CUR, "-----"}},
     {},
     {}},
    {"ErrorZeroClearsTheErrorEvenWhileLoading",
     {status(kDcX1, 3), status(kDcX1 | kLoading, 3)},
     status(kDcX1 | kLoading, 0),
     {1, 1, 1, kDcX1 | kLoading, 0, 0, 0, 0, 1, 0},
     {},
     {},
     {},
     [] { ASSERT_EQ(state::link.error_gen, 1); }},
    {"StatusOverRangeAfterTheLastMeasurementShowsDashes",
     {status(kDcX1)},
     join({measure(kFine, 100, 50), status(kDcX1 | kOver)}),
     {1, 0, 1, kDcX1 | kOver, 0, 0, 1, 0, 1, 0},
     {{TEXTMSG_CUR, "-----"}, {TEXTMSG_PEAK, "-----"}, {TEXTMSG_cPOL, "N"}},
     {},
     {100}},
    {"GarbageBeforeAFrameIsSteppedOver",
     {status(kDcX1)},
     join({{0x00, 0x13, 0xA1}, status(kDcX10)}),
     {1, 0, 1, kDcX10, 1, 0, 0, 0, 1, 0},
     {},
     {},
     {}},
    {"UnknownTypeSkipsSevenBytesEvenOverAFrame",
     {status(kDcX1)},
     join({{0x02, 0x55}, status(kDcX10)}),
     kReadyDcX1,
     {},
     {},
     {}},
    {"FrameCutByTheSlotIsNotDecoded",
     {status(kDcX1)},
     join({measure(kFine, 100), cut(measure(kFine, 200), 6)}),
     kReadyDcX1,
     {{TEXTMSG_CUR, "10.0"}},
     {},
     {100}},
    {"LoneStxAtTheEndIsIgnored",
     {status(kDcX1)},
     join({measure(kFine, 100), {0x02}}),
     kReadyDcX1,
     {{TEXTMSG_CUR, "10.0"}},
     {},
     {100}},
    {"MeterOffFromReadyAcBlanksTheLampsAndDisarmsTheTrigger",
     {status(kDcX1), measure(kFine, 100, -300), status(kAcCoarse), measure(kCoarse, 15001)},
     status(kOff),
     {0, 0, 0, kAcCoarse, 2, 0, 1, 0, 1, 0},
     {{TEXTMSG_cPOL, " "}, {TEXTMSG_pPOL, " "}, {TEXTSYM_ACDC, " "}, {TEXTBTN_TRIG, "TRIGGER"}},
     {{TEXTTITLE_REC, ATTR_TEXT_COLOR, 0xFFFFFF}},
     {},
     [] {
         // Preconditions: the earlier slots left polarities N and S and the AC symbol shown, so
         // the blanking that the off report causes is visible.
         ASSERT_EQ(shown(TEXTMSG_cPOL), "N");
         ASSERT_EQ(shown(TEXTMSG_pPOL), "S");
         ASSERT_EQ(shown(TEXTSYM_ACDC), "~");
         // Arms the trigger with a blank caption and a red record title. The off report must
         // disarm it, restore "TRIGGER" and turn the title white.
         state::judge.In_Trig_mode = 1;
         SetCtrlVal(state::window.mWin, TEXTBTN_TRIG, " ");
         SetCtrlAttribute(state::window.mWin, TEXTTITLE_REC, ATTR_TEXT_COLOR, 0xFF0000);
     },
     [] { EXPECT_EQ(state::judge.In_Trig_mode, 0); }},
    {"LoadingEndUndimsTheCycleForCyclicRecording",
     {status(kOff), status(kDcX1 | kLoading)},
     status(kDcX1),
     kReadyDcX1,
     {},
     {{NUM_recTIME, ATTR_DIMMED, 0}},
     {},
     [] {
         // With cyclic recording off and the cycle field dimmed beforehand, the end of loading
         // must undim NUM_recTIME.
         state::rec.continue_rec = 0;
         SetCtrlAttribute(state::window.mWin, NUM_recTIME, ATTR_DIMMED, 1);
     }},
    {"PeakComesBackAfterAPowerCycleWithoutLoading",
     {status(kDcX1), measure(kFine, 100, 50), status(kOff), status(kDcX1 | kGauss)},
     measure(kFine, 100, 50),
     {1, 0, 0, kDcX1 | kGauss, 0, 0, 0, 0, 1, 0},
     {{TEXTMSG_PEAK, "5.0"}, {TEXTMSG_CUR, "10.0"}},
     {},
     {100}},
    {"PeakComesBackAfterALoadingPhase",
     {status(kDcX1), measure(kFine, 100, 50), measure(kFine, 32701, 50), status(kDcX1 | kLoading),
      status(kDcX1)},
     measure(kFine, 100, 50),
     kReadyDcX1,
     {{TEXTMSG_PEAK, "5.0"}},
     {},
     {100}},
    {"PeakLampIsLeftAloneInAc",
     {status(kDcX1), measure(kFine, 100, 300), status(kAcFine)},
     measure(kFine, 100, -300),
     {1, 0, 1, kAcFine, 3, 0, 0, 0, 1, 0},
     {{TEXTMSG_pPOL, "N"}, {TEXTMSG_PEAK, "3.00"}},
     {{TEXTMSG_pPOL, ATTR_TEXT_COLOR, 0x0000FF}},
     {100}},
    {"MeasurementWhileOffIsIgnored", {}, measure(kFine, 100), kStart, {}, {}, {}},
    {"MeasurementWithWrongChecksumIsIgnored",
     {status(kDcX1)},
     {0x02, 0xA2, 0xFF, 0x38, 0x00, 0xC8, 0x5D},
     kReadyDcX1,
     {},
     {},
     {}},
};

// Each instance runs one kCases row in a fresh LinkFixture.
class Decoder : public link_test::LinkFixture, public testing::WithParamInterface<DecoderCase> {};

TEST_P(Decoder, Slot) {
    const DecoderCase& c = GetParam();
    // The earlier slots run before arrange, so arrange sees, and can overwrite, the state and
    // window they left behind.
    for (const Bytes& b : c.before) slot(b);
    c.arrange();
    slot(c.slot);
    const auto& s = state::link;
    // Copies the link state into a Meter and compares field by field, so a failure names the field
    // that differs.
    const Meter got = {s.power_state, s.load_state,  s.once_exe,     s.old_state,    s.measure_mode,
                       s.mea_Unit,    s.mOver_lange, s.Peak_AC_Kind, s.auto_off_chk, s.error_gen};
    const Meter& m = c.meter;
    EXPECT_EQ(got.power, m.power);
    EXPECT_EQ(got.load, m.load);
    EXPECT_EQ(got.once, m.once);
    EXPECT_EQ(got.old_state, m.old_state);
    EXPECT_EQ(got.mode, m.mode);
    EXPECT_EQ(got.unit, m.unit);
    EXPECT_EQ(got.over, m.over);
    EXPECT_EQ(got.peak_kind, m.peak_kind);
    EXPECT_EQ(got.auto_off, m.auto_off);
    EXPECT_EQ(got.error, m.error);
    // Only the listed controls are checked. Texts and attributes that a row does not list are not
    // compared.
    for (const auto& [id, t] : c.texts) EXPECT_EQ(text(id), t) << "control " << id;
    for (const Attr& a : c.attrs) {
        // Starting at -1, which no row expects, means a read that writes nothing shows up as a
        // mismatch.
        int v = -1;
        GetCtrlAttribute(win(), a.id, a.attribute, &v);
        EXPECT_EQ(v, a.value) << "control " << a.id << " attribute " << a.attribute;
    }
    // The first buf_count entries of stby_buf are the sample codes the slot buffered. For example,
    // a slot with measurements 100 and 1234 would leave {100, 1234}, and a slot ending on
    // over-range still keeps {100}.
    EXPECT_EQ(std::vector<int32_t>(s.stby_buf, s.stby_buf + s.buf_count), c.batch);
    c.alsoCheck();
}

INSTANTIATE_TEST_SUITE_P(Cases, Decoder, testing::ValuesIn(kCases), testing_support::CaseName());

} // namespace
