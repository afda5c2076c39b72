/*
 * Turns each measurement frame into state and panel output: its value and peak are stored, judged
 * against the stored limits, tested for over-range and coded into the slot's sample batch. Once
 * per slot, readoutStep paints the polarity lamp and either dashes or the value and peak texts.
 * The judgement lamps repaint only when the result changes, as tracked in mNG_OK_cmp.
 */
#include "link/readouts.h"

#include "judgement/judge_rule.h"
#include "link/protocol.h"
#include "link/value_text.h"
#include "panel/QV538_Monitor.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"

#include <cstdlib>

namespace {

// A slot holds at most 256 bytes, so the batch can never overflow.
static_assert(sizeof(state::LinkState::rxbuf) / FRAME_MEASURE_LEN <=
              sizeof(state::LinkState::stby_buf) / sizeof(int32_t));

void polarity(int id, bool north) {
    paint::text(id, north ? "N" : "S");
    paint::color(id, north ? COLOR_OK : COLOR_NG);
}

// Counts per display unit in the measuring mode as it stands before the frame sets the AC range.
int divisor() {
    const auto& s = state::link;
    const bool fine = s.measure_mode == MODE_DC_X10 || s.measure_mode == MODE_AC_FINE;
    // Example: mea_Unit 0 in DC x10 gives 10 * 10 = 100 counts per unit; a nonzero mea_Unit in DC
    // x1 gives 1. AC coarse counts as not fine here, since the frame's value has not yet been
    // multiplied by 10 when this is read.
    return (s.mea_Unit != 0 ? 1 : 10) * (fine ? 10 : 1);
}

void liveJudgement() {
    auto& s = state::link;
    const auto& j = state::judge;
    // With judgement off the result is 0, neither OK nor NG, so judgementLamps turns both lamps
    // off once.
    if (j.Judge_ChkBox == 0) {
        s.mea_NG_OK = 0;
        return;
    }
    int ns = 0;
    GetCtrlVal(state::window.mWin, CKBOX_NS, &ns);
    // An unticked NS box means magnitudes are judged.
    s.mea_NG_OK = Judge_value_fun(s.measure_val, divisor(), ns == 0, j.SVmin, j.SVmax);
}

void judgementLamps() {
    auto& s = state::link;
    if (s.mea_NG_OK == s.mNG_OK_cmp) return;
    paint::color(TEXTMSG_OK, s.mea_NG_OK == JUDGE_OK ? COLOR_OK : COLOR_LAMP_OFF);
    paint::color(TEXTMSG_NG, s.mea_NG_OK == JUDGE_NG ? COLOR_NG : COLOR_LAMP_OFF);
    s.mNG_OK_cmp = s.mea_NG_OK;
}

bool overRange(int32_t v, uint8_t mode) {
    // This tests the mode as it stood before acSample can switch the AC range.
    return std::abs(v) > (isDcMode(mode) ? DC_COUNT_LIMIT : AC_COUNT_LIMIT);
}

// The AC range follows the frame type; AC values are kept as magnitudes, coarse ones times 10.
int32_t acSample(int32_t v, uint8_t type) {
    auto& s = state::link;
    v = std::abs(v);
    if (type & FRAME_AC_COARSE) {
        s.measure_mode = MODE_AC_COARSE;
        v *= 10;
        s.auto_AC_x1 = 1;
    } else {
        s.auto_AC_x1 = 0;
        s.measure_mode = MODE_AC_FINE;
    }
    s.measure_val = v;
    // In AC coarse the code adds SAMPLE_AC_COARSE_OFFSET, so coarse codes are offset from fine
    // ones, while measure_val keeps the plain value.
    return s.auto_AC_x1 != 0 ? v + SAMPLE_AC_COARSE_OFFSET : v;
}

int32_t sampleCode(int32_t v, uint8_t type) {
    auto& s = state::link;
    if (s.mOver_lange != 0) {
        polarity(TEXTMSG_cPOL, v > 0);
        // Over-range codes keep only the sign; a count of 0 gives the negative code.
        return v > 0 ? SAMPLE_OVER : -SAMPLE_OVER;
    }
    return isDcMode(s.measure_mode) ? v : acSample(v, type);
}

// The peak lamp and text wait until the hold after MODE has run out.
void paintPeak() {
    auto& s = state::link;
    if (s.Peak_value == s.Peak_old || s.pass_cnt != 0) return;
    if (isDcMode(s.measure_mode)) polarityLamp(TEXTMSG_pPOL, s.Peak_value);
    paint::text(
        TEXTMSG_PEAK,
        peakText(std::abs(s.Peak_value), s.measure_mode, s.mea_Unit, s.Peak_AC_Kind).c_str());
    s.Peak_old = s.Peak_value;
}

void valueSlot() {
    auto& s = state::link;
    if (s.pass_cnt == 0) {
        const std::string text =
            Value_text_fun(std::abs(s.measure_val), s.measure_mode, s.mea_Unit, s.auto_AC_x1);
        paint::text(TEXTMSG_CUR, text.c_str());
    } else {
        // While pass_cnt counts down, the current text is left as it is for that slot.
        --s.pass_cnt;
    }
    paintPeak();
}

} // namespace

// A count of 0 has no polarity: the lamp goes blank and keeps its colour.
void polarityLamp(int id, int32_t count) {
    if (count == 0)
        paint::text(id, TEXT_BLANK);
    else
        polarity(id, count > 0);
}

void measureFrameSteps(const MeterFrame& frame) {
    auto& s = state::link;
    const int32_t v = frame.value();
    // measure_val must be set before liveJudgement and overRange, which read it.
    s.measure_val = v;
    s.Peak_value = frame.peak();
    liveJudgement();
    judgementLamps();
    s.mOver_lange = overRange(v, s.measure_mode) ? 1 : 0;
    // buf_count was reset at the slot's start; the static_assert above keeps it within stby_buf.
    s.stby_buf[s.buf_count++] = sampleCode(v, frame.type());
}

void readoutStep(bool measured) {
    auto& s = state::link;
    if (measured) {
        if (isDcMode(s.measure_mode)) polarityLamp(TEXTMSG_cPOL, s.measure_val);
        if (s.mOver_lange != 0) {
            paint::text(TEXTMSG_CUR, TEXT_DASHES);
            paint::text(TEXTMSG_PEAK, TEXT_DASHES);
        } else {
            valueSlot();
        }
    }
    auto& r = state::rec;
    // The first slot that adds samples while recording clears rec_sw_active.
    if (r.rec_sw_active != 0 && r.recording_data != 0 && s.buf_count != 0) r.rec_sw_active = 0;
}
