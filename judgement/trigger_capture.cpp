// Trigger capture: arming with the TRIGGER button, and the capture of the reading the decoder
// last left, with its own readout, polarity, judgement and trigger sample.
#include "judgement/judge_rule.h"
#include "judgement/judgement.h"
#include "judgement/limit_tidy.h"
#include "link/protocol.h"
#include "link/readouts.h"
#include "link/value_text.h"
#include "panel/QV538_Monitor.h"
#include "panel/control_groups.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "platform/ui/userint.h"
#include "recording/recording.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"

#include <cstdlib>

namespace {

// The entries are read now, not the stored limits: they may differ until the next commit. In AC
// coarse without a coarse frame yet, measure_val still holds a count of the mode before
// (hundredths, or tenths from DC x1) and the readout shows it in hundredths; judging it on the
// same scale keeps the lamps in step with the text shown.
void judgeTrigger() {
    const auto& s = state::link;
    const float lower = limitEntry(NUM_MIN);
    const float upper = limitEntry(NUM_MAX);
    const bool magnitude = state::judge.Judge_sel == 0;
    const int divisor = sampleCountsPerUnit(s.measure_mode, s.mea_Unit);
    if (Judge_value_fun(s.measure_val, divisor, magnitude, lower, upper) == JUDGE_OK)
        paint::color(TEXTMSG_TRIG_OK, COLOR_OK);
    else
        paint::color(TEXTMSG_TRIG_NG, COLOR_NG);
}

// With judgement off both lamps go grey, as for an over-range capture, so a lamp never shows the
// result of an earlier capture beside this one's value.
void showReading(bool judged) {
    const auto& s = state::link;
    const std::string text =
        Value_text_fun(std::abs(s.measure_val), s.measure_mode, s.mea_Unit, s.auto_AC_x1);
    paint::text(TEXTMSG_TRIG, text.c_str());
    greyTriggerLamps();
    if (judged) judgeTrigger();
}

// A judged over-range capture is NG without looking at the limits.
void showOverRange(bool judged) {
    paint::text(TEXTMSG_TRIG, TEXT_DASHES);
    greyTriggerLamps();
    if (judged) paint::color(TEXTMSG_TRIG_NG, COLOR_NG);
}

} // namespace

// The send lock is not looked at and nothing is queued; arming does not touch TRIG_cnt, so
// trigger rows stored before a re-arm still count as trigger rows in the measured time.
int trigger_fun(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT || state::link.error_gen != 0) return 0;
    auto& j = state::judge;
    if (j.In_Trig_mode == 0) {
        j.In_Trig_mode = 1;
    } else {
        disarmTrigger();
    }
    return 0;
}

void disarmTrigger() {
    state::judge.In_Trig_mode = 0;
    paint::text(TEXTBTN_TRIG, TEXT_TRIGGER);
}

void Trigger_exe_fun() {
    if (state::judge.In_Trig_mode == 0) return;
    const auto& s = state::link;
    if (isDcMode(s.measure_mode)) polarityLamp(TEXTMSG_tPOL, s.measure_val);
    state::judge.trig_value = s.measure_val;
    int judgeBox = 0;
    GetCtrlVal(state::window.mWin, CHECK_JUDGE, &judgeBox);
    const bool over = s.mOver_lange != 0;
    if (over)
        showOverRange(judgeBox != 0);
    else
        showReading(judgeBox != 0);
    if (state::rec.recording_data != 0)
        record_add_fun(triggerSampleCode(state::judge.trig_value, over), SAMPLE_TRIGGER);
}
