#include "link/timer_loop.h"

#include "judgement/judge_rule.h"
#include "link/decoder.h"
#include "link/port_check.h"
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "panel/window_sizes.h"
#include "platform/media/wmp.h"
#include "platform/rs232/rs232.h"
#include "platform/ui/userint.h"
#include "platform/util/toolbox.h"
#include "recording/recording.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"

#include <algorithm>

namespace {

constexpr uint8_t kTicksPerHalfSecond = 5;
constexpr uint8_t kSlotsUntilLinkLoss = 10;
constexpr uint8_t kHalfSecondsPerPoll = 4;

// Flips a blink phase flag and tells which of the two texts is due.
bool flip(uint8_t& phase) {
    phase = phase == 0 ? 1 : 0;
    return phase == 1;
}

void sendPending() {
    auto& s = state::link;
    if (s.txCMD == 0) return;
    Trans_cmd(s.txCMD);
    s.txCMD = 0;
}

// An error report of the count is taken as no bytes: it ends the link only if it lasts 1.5 s.
int bytesWaiting() {
    const int n = GetInQLen(state::link.comport);
    return std::clamp(n, 0, static_cast<int>(sizeof state::link.rxbuf));
}

// Reads rx_cnt bytes into rxbuf; false at the first failed read. The library-error dialog is
// on again before the caller acts on the result.
bool readSlotBytes() {
    auto& s = state::link;
    DisableBreakOnLibraryErrors();
    for (int i = 0; i < s.rx_cnt; ++i) {
        const int b = ComRdByte(s.comport);
        if (b < 0) {
            EnableBreakOnLibraryErrors();
            return false;
        }
        s.rxbuf[i] = static_cast<uint8_t>(b);
    }
    EnableBreakOnLibraryErrors();
    return true;
}

// The port is left open and the settings unsaved; the rest of the tick still runs. A running
// recording is not lost with the link: its file is offered after the popup.
void linkLoss() {
    paint::attribute(TIMER, ATTR_ENABLED, 0);
    DisplayRS232Error();
    endRecordingOnLinkLoss();
    QuitUserInterface(0);
}

// Returns false on a failed read, which ends the link in the same slot.
bool receiveBytes() {
    auto& s = state::link;
    s.rx_cnt = static_cast<uint16_t>(bytesWaiting());
    if (s.rx_cnt == 0) return true;
    if (!readSlotBytes()) return false;
    RX_cmd_Data_Anal();
    // Whatever came meanwhile, or beyond the first 256 bytes, goes: no frame spans two slots.
    FlushInQ(s.comport);
    s.rx_ack_cnt = 0;
    return true;
}

void receiveSlot() {
    auto& s = state::link;
    if (!receiveBytes()) {
        linkLoss();
    } else if (++s.rx_ack_cnt >= kSlotsUntilLinkLoss) {
        linkLoss();
    }
    if (s.tx_safe_cnt != 0) --s.tx_safe_cnt;
}

void loadingBlink() {
    auto& s = state::link;
    if (s.power_state == 0 || s.load_state == 0) return;
    paint::text(TEXTMSG_CUR, flip(s.msg_blink) ? TEXT_DASHES_DARK : TEXT_DASHES);
}

void recordingBlink() {
    if (state::rec.recording_data == 0) return;
    const bool red = flip(state::link.rec_blink);
    paint::color(TEXTTITLE_REC, red ? COLOR_NG : COLOR_WHITE);
    paint::text(TEXTMSG_REC2, red ? "STOP" : TEXT_BLANK);
}

// Shares msg_blink with the loading blink: while both run, each undoes the other's flip.
void triggerBlink() {
    if (state::judge.In_Trig_mode == 0) return;
    paint::text(TEXTBTN_TRIG, flip(state::link.msg_blink) ? TEXT_TRIGGER : TEXT_BLANK);
}

void pictureBlink() {
    if (state::judge.range_err == 0) return;
    DisplayImageFile(state::window.mWin, PICTURE_3,
                     flip(state::link.pic_blink) ? "icon\\buho2.bmp" : "icon\\buho1.bmp");
}

// A play state that cannot be read counts as not playing.
bool playerPlaying() {
    long playState = 0;
    return WMPLib_IWMPPlayer4GetplayState(state::window.Obj_Handle, nullptr, &playState) >= 0 &&
           playState == WMP_STATE_PLAYING;
}

bool beepWanted() {
    const auto& s = state::link;
    return isDcMode(s.measure_mode) && s.load_state == 0 && s.power_state != 0 &&
           state::judge.Buzzer_ChkBox != 0 && s.mea_NG_OK == JUDGE_OK;
}

void beep() {
    const CAObjHandle player = state::window.Obj_Handle;
    const bool playing = playerPlaying();
    const bool wanted = beepWanted();
    if (wanted && !playing) {
        WMPLib_IWMPSettingsSetvolume(player, nullptr, state::window.getVolume);
        WMPLib_IWMPPlayer4SetURL(player, nullptr, "wave\\beep.wav");
    } else if (!wanted && playing) {
        WMPLib_IWMPPlayer4close(player, nullptr);
    }
}

void twoSecondWork() {
    auto& s = state::link;
    if (s.CONNECT_ALARM_Cnt == 0 || --s.CONNECT_ALARM_Cnt != 0) return;
    s.CONNECT_ALARM_Cnt = kHalfSecondsPerPoll;
    if (s.txCMD == 0) s.txCMD = CMD_POLL;
    checkScreenHeight();
}

void halfSecond() {
    loadingBlink();
    recordingBlink();
    triggerBlink();
    pictureBlink();
    beep();
    twoSecondWork();
}

} // namespace

int Time_process(int, int, int event, void*, int, int) {
    if (event != EVENT_TIMER_TICK) return 0;
    auto& s = state::link;
    sendPending();
    if (s.tick_phase % 2 == 0) receiveSlot();
    if (++s.tick_phase == kTicksPerHalfSecond) {
        s.tick_phase = 0;
        halfSecond();
    }
    recordCycleStep();
    return 0;
}

void armTimerLoop() {
    paint::attribute(TIMER, ATTR_ENABLED, 1);
    state::link.txCMD = CMD_POLL;
    state::link.CONNECT_ALARM_Cnt = kHalfSecondsPerPoll;
}
