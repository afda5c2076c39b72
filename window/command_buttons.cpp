#include "window/command_buttons.h"

#include "judgement/judgement.h"
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "panel/control_groups.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/window_state.h"

namespace {

// A press while the send lock is set is lost, not queued: the operator presses again.
bool pressAccepted(int event) {
    return event == EVENT_COMMIT && state::link.tx_safe_cnt == 0;
}

} // namespace

// The window follows only when the meter's status frames report the new state.
int Power_OnOff(int, int, int event, void*, int, int) {
    if (pressAccepted(event)) state::link.txCMD = CMD_POWER;
    return 0;
}

int modeSelect_fun(int, int, int event, void*, int, int) {
    if (!pressAccepted(event)) return 0;
    auto& s = state::link;
    for (const int id :
         {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_cPOL, TEXTMSG_pPOL, TEXTMSG_TRIG, TEXTMSG_tPOL})
        paint::text(id, TEXT_BLANK);
    greyTriggerLamps();
    s.Peak_old = 0xFFFF;
    if (state::judge.In_Trig_mode != 0) disarmTrigger();
    s.txCMD = CMD_MODE;
    // The readouts of the old mode wait until the meter has switched.
    s.pass_cnt = 3;
    return 0;
}

int zero_fun(int, int, int event, void*, int, int) {
    if (!pressAccepted(event)) return 0;
    paint::text(TEXTMSG_tPOL, TEXT_BLANK);
    greyTriggerLamps();
    state::link.Peak_AC_Kind = 0;
    state::link.txCMD = CMD_ZERO;
    return 0;
}
