/*
 * Applies one status frame to the panel and to state::link. statusFrameSteps acts only when the
 * status byte differs from old_state. A power bit of 0 takes the off path: meterOff, with
 * meterWasOn on the first off report after the meter was on. Otherwise meterOn follows loading
 * and, once loading has ended, hands the byte to statusDecoding for unit, over-range, peak kind
 * and mode. once_exe gates that decoding: meterWasOn clears it and only loadingEnd sets it, so
 * after a power-off the status is not decoded until a load has ended.
 */
#include "link/status_frame.h"

#include "judgement/judgement.h"
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "panel/control_groups.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/userint.h"
#include "recording/recording.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"

namespace {

// These are usable only in the DC modes; modeChange dims them outside DC.
constexpr int kJudgeControls[] = {CHECK_JUDGE, CHECK_BUZZER, NUM_MIN,
                                  NUM_MAX,     CKBOX_NS,     CKBOX_NONE};
constexpr int kBlankedAtPowerOff[] = {TEXTMSG_CUR,   TEXTMSG_PEAK, TEXTMSG_TRIG,  TEXTMSG_DATACOUNT,
                                      TEXTMSG_FNAME, TEXTMSG_UNIT, TEXTSYM_ACDC,  TEXTMSG_cPOL,
                                      TEXTMSG_pPOL,  TEXTMSG_HOLD, TEXTMSG_dTRIG, TMSG_cmpUNIT1,
                                      TMSG_cmpUNIT2};

// Runs only on the first off report after the meter was on. A running recording is ended through
// record_off_fun before the panel goes dark, and the judge area returns to the DC x1 layout.
void meterWasOn() {
    auto& s = state::link;
    if (state::rec.recording_data != 0) record_off_fun(0);
    paint::attribute(SW_POWER, ATTR_CMD_BUTTON_COLOR, COLOR_POWER_OFF);
    state::judge.In_Trig_mode = 0;
    funSW_ActDeact(1);
    disp_textMSG_deAct();
    for (const int id : kBlankedAtPowerOff) paint::text(id, TEXT_BLANK);
    paint::color(TEXTTITLE_REC, COLOR_WHITE);
    paint::text(TEXTBTN_TRIG, TEXT_TRIGGER);
    Judge_Area_set(MODE_DC_X1);
    s.once_exe = 0;
    s.Peak_old = 0xFFFF;
}

// old_state is not updated on this path, so every later off frame differs from it and comes back
// here; power_state is already 0 then, so meterWasOn does not run again.
void meterOff() {
    auto& s = state::link;
    if (s.power_state == 1) meterWasOn();
    // The first report after start-up dims the operator controls even if the meter was never on.
    if (s.one_check_start == 0) funSW_ActDeact(1);
    s.one_check_start = 1;
    s.load_state = 0;
    s.power_state = 0;
}

// A recording that runs at this point is dropped without a file.
void loadingEnd() {
    auto& s = state::link;
    auto& r = state::rec;
    paint::color(TEXTMSG_LOAD, COLOR_LAMP_OFF);
    funSW_ActDeact(0);
    paint::dim(NUM_recTIME, r.continue_rec != 0);
    s.mOver_lange = 0;
    r.recording_data = 0;
    r.data_count = 0;
    s.buf_count = 0;
    // This opens the gate in meterOn, so the meterOn call that ended loading goes on to decode
    // this same status byte.
    s.once_exe = 1;
    paint::text(TEXTMSG_HOLD, "Peak HOLD");
    paint::text(TEXTMSG_dTRIG, "TRIG.");
    s.Peak_old = 0xFFFF;
    s.mNG_OK_cmp = 0xFF;
}

void modeChange() {
    auto& s = state::link;
    const bool dc = isDcMode(s.measure_mode);
    // Outside DC this relights the AC_AUTO lamp that statusDecoding greyed for the change.
    if (!dc) paint::color(TEXTMSG_AC_AUTO, COLOR_MODE_LIT);
    // Outside DC the two polarity checkboxes become indicators, which the operator cannot toggle.
    paint::attribute(CKBOX_NS, ATTR_CTRL_MODE, dc ? VAL_HOT : VAL_INDICATOR);
    paint::attribute(CKBOX_NONE, ATTR_CTRL_MODE, dc ? VAL_HOT : VAL_INDICATOR);
    if (!dc) paint::text(TEXTMSG_cPOL, TEXT_BLANK);
    for (const int id : kJudgeControls) paint::dim(id, !dc);
    s.Peak_old = 0xFFFF;
    // Keeping the mode here means statusDecoding sees no change again until the mode bits differ.
    s.old_mea_mode = s.measure_mode;
}

void statusDecoding(uint8_t st) {
    auto& s = state::link;
    const char* unit = (st & ST_GAUSS) ? "G" : "mT";
    s.mea_Unit = (st & ST_GAUSS) ? 1 : 0;
    for (const int id : {TEXTMSG_UNIT, TMSG_cmpUNIT1, TMSG_cmpUNIT2}) paint::text(id, unit);
    s.mOver_lange = (st & ST_OVER) ? 1 : 0;
    s.Peak_AC_Kind = (st & ST_PEAK_KIND) ? 1 : 0;
    // The mode is every bit above ST_MODE_SHIFT; no mask is applied.
    s.measure_mode = static_cast<uint8_t>(st >> ST_MODE_SHIFT);
    const bool changed = s.measure_mode != s.old_mea_mode;
    paint::color(TEXTMSG_DC, COLOR_LAMP_OFF);
    paint::color(TEXTMSG_DC10, COLOR_LAMP_OFF);
    // AC_AUTO is greyed only on a change, because modeChange relights it for a non-DC mode. With
    // an unchanged mode it keeps its colour, while DC and DC10 are repainted below.
    if (changed) paint::color(TEXTMSG_AC_AUTO, COLOR_LAMP_OFF);
    const bool dc = isDcMode(s.measure_mode);
    paint::text(TEXTSYM_ACDC, dc ? TEXT_BLANK : "~");
    Judge_Area_set(s.measure_mode);
    if (s.measure_mode == MODE_DC_X1) paint::color(TEXTMSG_DC, COLOR_MODE_LIT);
    if (s.measure_mode == MODE_DC_X10) paint::color(TEXTMSG_DC10, COLOR_MODE_LIT);
    if (changed) modeChange();
    // auto_off_chk is the inverse of the ST_APO_OFF bit.
    s.auto_off_chk = (st & ST_APO_OFF) ? 0 : 1;
}

void meterOn(uint8_t st) {
    auto& s = state::link;
    if (s.power_state == 0) paint::attribute(SW_POWER, ATTR_CMD_BUTTON_COLOR, COLOR_POWER_ON);
    s.power_state = 1;
    if (st & ST_LOADING) {
        s.load_state = 1;
        paint::color(TEXTMSG_LOAD, COLOR_LOADING);
        paint::text(TEXTMSG_CUR, TEXT_DASHES);
    } else {
        // loadingEnd runs on the first not-loading status after a loading one.
        if (s.load_state == 1) loadingEnd();
        s.load_state = 0;
    }
    // While loading, nothing is decoded and the current readout keeps its dashes.
    if (s.load_state == 0 && s.once_exe == 1) statusDecoding(st);
    s.old_state = st;
}

// An error code read while loading is neither shown nor remembered.
void errorByte(uint8_t er) {
    auto& s = state::link;
    if (er == 0) {
        s.error_gen = 0;
    } else if (s.load_state == 0) {
        // An error code of 3 shows as "Err3" in the current readout, and the polarity lamp is
        // blanked with it.
        Fmt(s.ErrorMessage, "%s<Err%i", static_cast<int>(er));
        paint::text(TEXTMSG_CUR, s.ErrorMessage);
        paint::text(TEXTMSG_cPOL, TEXT_BLANK);
        s.error_gen = 1;
    }
}

} // namespace

// A frame equal to the kept status goes straight to the error byte. An off report returns before
// the error byte is read.
bool statusFrameSteps(uint8_t status, uint8_t error) {
    if (status != state::link.old_state) {
        if ((status & ST_POWER) == 0) {
            meterOff();
            return false;
        }
        meterOn(status);
    }
    errorByte(error);
    return true;
}
