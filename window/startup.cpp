#include "window/startup.h"

#include "link/port_check.h"
#include "link/protocol.h"
#include "platform/media/wmp.h"
#include "platform/ui/userint.h"
#include "recording/recording.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"
#include "window/QV538_Monitor.h"
#include "window/control_groups.h"
#include "window/paint.h"
#include "window/window_sizes.h"

namespace {

void setUpPlayer() {
    auto& w = state::window;
    GetObjHandleFromActiveXCtrl(w.mWin, WINDOWSMEDIAPLAYER, &w.Obj_Handle);
    WMPLib_IWMPPlayer4SetuiMode(w.Obj_Handle, nullptr, "none");
    WMPLib_IWMPPlayer4SetstretchToFit(w.Obj_Handle, nullptr, -1);
    WMPLib_IWMPSettingsGetvolume(w.Obj_Handle, nullptr, &w.getVolume);
}

// From the panel load to the end of the event loop; false when the panel cannot be shown.
void runWindow() {
    auto& w = state::window;
    SetValue_Load();
    setUpPlayer();
    Init_valueSET();
    dimSizeMAtStartup();
    paint::attribute(TIMER, ATTR_ENABLED, 1);
    state::link.txCMD = CMD_POLL;
    // The two-second work runs only while the divider is not 0; this arms it.
    state::link.CONNECT_ALARM_Cnt = 4;
    if (DisplayPanel(w.mWin) < 0) return;
    RunUserInterface();
}

} // namespace

int qv538::main(int, char* argv[]) {
    auto& w = state::window;
    if (InitCVIRTEEx(0, argv, 0) != 0) {
        SetSystemAttribute(1420, 0);
        if (UsbPortCheck() < 0) return -1;
        w.mWin = LoadPanel(0, "QV538_Monitor.uir", MWIN);
        if (w.mWin >= 0) runWindow();
    }
    if (w.mWin > 0) DiscardPanel(w.mWin);
    return 0;
}

void Init_valueSET() {
    auto& w = state::window;
    for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_TRIG}) {
        paint::attribute(id, ATTR_IGNORED_700, 16);
        paint::text(id, TEXT_BLANK);
    }
    paint::text(TEXTMSG_UNIT, TEXT_BLANK);
    paint::text(TEXTSYM_ACDC, TEXT_BLANK);
    GetPanelAttribute(w.mWin, ATTR_TOP, &w.Top_POS);
    GetPanelAttribute(w.mWin, ATTR_LEFT, &w.Left_POS);
    state::rec.continue_rec = 0;
}
