/*
 * Starts the runtime, checks for the meter's USB port, loads the panel, runs its event loop and
 * then picks the exit code from the recording state. runWindow fixes the order: saved settings are
 * loaded, the media player control and readouts set up, controls dimmed and the timer armed, all
 * before the panel is shown.
 */
#include "window/startup.h"

#include "link/port_check.h"
#include "link/timer_loop.h"
#include "panel/QV538_Monitor.h"
#include "panel/look.h"
#include "panel/paint.h"
#include "panel/window_sizes.h"
#include "platform/media/wmp.h"
#include "platform/ui/userint.h"
#include "recording/settings_file.h"
#include "state/link_state.h"
#include "state/record_state.h"
#include "state/window_state.h"

namespace {

void setUpPlayer() {
    auto& w = state::window;
    GetObjHandleFromActiveXCtrl(w.mWin, WINDOWSMEDIAPLAYER, &w.Obj_Handle);
    WMPLib_IWMPPlayer4SetuiMode(w.Obj_Handle, nullptr, "none");
    WMPLib_IWMPPlayer4SetstretchToFit(w.Obj_Handle, nullptr, -1);
    WMPLib_IWMPSettingsGetvolume(w.Obj_Handle, nullptr, &w.getVolume);
}

// The loaded panel from its settings to the end of the event loop; a panel that cannot be shown
// runs no loop.
void runWindow() {
    auto& w = state::window;
    SetValue_Load();
    setUpPlayer();
    Init_valueSET();
    dimSizeMAtStartup();
    armTimerLoop();
    if (DisplayPanel(w.mWin) < 0) return;
    RunUserInterface();
}

} // namespace

int qv538::main(int, char* argv[]) {
    auto& w = state::window;
    // InitCVIRTEEx returns 0 when it fails; the program then goes straight to choosing the exit
    // code.
    if (InitCVIRTEEx(0, argv, 0) != 0) {
        SetSystemAttribute(1420, 0);
        if (UsbPortCheck() < 0) return -1;
        w.mWin = LoadPanel(0, "QV538_Monitor.uir", MWIN);
        if (w.mWin >= 0) runWindow();
    }
    if (w.mWin > 0) DiscardPanel(w.mWin);
    const auto& r = state::rec;
    return r.rows_kept_nowhere != 0 || r.settings_not_saved != 0 ? 1 : 0;
}

void Init_valueSET() {
    auto& w = state::window;
    for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_TRIG}) {
        paint::attribute(id, ATTR_IGNORED_700, 16);
        paint::text(id, TEXT_BLANK);
    }
    paint::text(TEXTMSG_UNIT, TEXT_BLANK);
    paint::text(TEXTSYM_ACDC, TEXT_BLANK);
    // Keeps the panel's top and left position as loaded in the window state.
    GetPanelAttribute(w.mWin, ATTR_TOP, &w.Top_POS);
    GetPanelAttribute(w.mWin, ATTR_LEFT, &w.Left_POS);
    state::rec.continue_rec = 0;
}
