#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "platform/ui/userint.h"
#include "recording/record_steps.h"
#include "recording/recording.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"

namespace {

constexpr int kDimmedAtStart[] = {SW_MODE,          SW_ZERO,     SW_OPEN,      NUM_recTIME,
                                  CHECK_JUDGE_TRIG, CHECK_JUDGE, CHECK_BUZZER, NUM_MIN,
                                  NUM_MAX,          CKBOX_NS,    CKBOX_NONE};
// In the AC modes too, where the decoder keeps the judgement controls dimmed.
constexpr int kUndimmedAtEnd[] = {SW_MODE, SW_ZERO, SW_OPEN,  CHECK_JUDGE, CHECK_BUZZER,
                                  NUM_MIN, NUM_MAX, CKBOX_NS, CKBOX_NONE};

void start() {
    auto& r = state::rec;
    auto& s = state::link;
    for (const int id : kDimmedAtStart) paint::dim(id, true);
    paint::text(TEXTMSG_REC2, "STOP");
    paint::color(TEXTTITLE_REC, COLOR_NG);
    float cycle = 0;
    GetCtrlVal(state::window.mWin, NUM_recTIME, &cycle);
    r.rec_Tgap = recordCycleTenths(cycle);
    beginChunk('R');
    if (r.continue_rec != 0) {
        r.bakup_Trig_mode = state::judge.In_Trig_mode;
        state::judge.In_Trig_mode = 1;
    }
    r.rec_sw_active = 1;
    r.recording_data = 1;
    r.auto_off_bak = 0;
    SetActiveCtrl(state::window.mWin, SW_RECORD);
    // The meter must not switch itself off in the middle of a recording.
    if (s.auto_off_chk != 0) {
        r.auto_off_bak = 1;
        s.txCMD = CMD_AUTO_OFF;
    }
}

} // namespace

void stopRecording() {
    auto& r = state::rec;
    record_off_fun(1);
    paint::dim(CHECK_JUDGE_TRIG, false);
    if (r.continue_rec == 0) return;
    state::judge.In_Trig_mode = r.bakup_Trig_mode;
    // The blink may have left the caption blank.
    if (state::judge.In_Trig_mode == 0) paint::text(TEXTBTN_TRIG, TEXT_TRIGGER);
}

void record_off_fun(uint8_t save) {
    auto& r = state::rec;
    r.recording_data = 0;
    if (save == 1) {
        if (r.data_count != 0)
            File_save();
        else
            paint::text(TEXTMSG_FNAME, TEXT_NO_RECORD_NAME);
    }
    for (const int id : kUndimmedAtEnd) paint::dim(id, false);
    paint::text(TEXTMSG_REC2, "START");
    SetCtrlAttribute(state::window.mWin, SW_RECORD, ATTR_IMAGE_FILE, "icon\\record1.ico");
    paint::color(TEXTTITLE_REC, COLOR_WHITE);
    if (r.continue_rec == 0) paint::dim(NUM_recTIME, false);
    if (r.auto_off_bak == 1) state::link.txCMD = CMD_AUTO_OFF;
}

int record_fun(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) return 0;
    const auto& r = state::rec;
    // The lock holds presses off until the recording's first samples; it means nothing once
    // the recording has ended, however early, so the button never stays dead.
    const bool locked = r.rec_sw_active != 0 && r.recording_data != 0;
    if (state::link.error_gen != 0 || locked) return 0;
    if (r.recording_data == 0)
        start();
    else
        stopRecording();
    return 0;
}

int Rec_kind_select(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) return 0;
    auto& r = state::rec;
    r.continue_rec = r.continue_rec == 0 ? 1 : 0;
    paint::dim(NUM_recTIME, r.continue_rec != 0);
    return 0;
}

// Snaps the entry down to the 0.1 s grid: 1.25 becomes 1.2.
int recTime(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) return 0;
    float cycle = 0;
    GetCtrlVal(state::window.mWin, NUM_recTIME, &cycle);
    SetCtrlVal(state::window.mWin, NUM_recTIME, recordCycleTenths(cycle) / 10.0);
    return 0;
}
