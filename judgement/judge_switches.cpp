// The judgement and buzzer switches. The live judgement and the beep read the variables; the
// trigger judgement reads the judgement box itself.
#include "judgement/judgement.h"
#include "panel/QV538_Monitor.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/window_state.h"

// Switching off greys the live lamps at once; switching on paints nothing, the next frame whose
// result differs does. The beep reads the live result, which the next frame clears.
int Judge_Init(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) return 0;
    auto& j = state::judge;
    GetCtrlVal(state::window.mWin, CHECK_JUDGE, &j.Judge_ChkBox);
    if (j.Judge_ChkBox == 0) {
        paint::color(TEXTMSG_OK, COLOR_LAMP_OFF);
        paint::color(TEXTMSG_NG, COLOR_LAMP_OFF);
    }
    return 0;
}

int Buzer_Onoff_Set(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT)
        GetCtrlVal(state::window.mWin, CHECK_BUZZER, &state::judge.Buzzer_ChkBox);
    return 0;
}
