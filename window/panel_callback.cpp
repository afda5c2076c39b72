#include "judgement/judgement.h"
#include "panel/QV538_Monitor.h"
#include "platform/rs232/rs232.h"
#include "platform/ui/userint.h"
#include "recording/recording.h"
#include "recording/settings_file.h"
#include "state/link_state.h"
#include "state/window_state.h"
#include "window/startup.h"

namespace {

// The timer goes first so that no tick runs after the port has been closed. A running recording
// ends as at STOP, and the automatic power-off toggle that the meter is owed must leave before
// the port closes: its output is then not flushed away.
void closeWindow() {
    const int port = state::link.comport;
    SetCtrlAttribute(state::window.mWin, TIMER, ATTR_ENABLED, 0);
    if (!endRecordingAtClose()) FlushOutQ(port);
    FlushInQ(port);
    CloseCom(port);
    SetValue_Save();
    QuitUserInterface(0);
}

} // namespace

int panelCB(int, int event, void*, int eventData1, int) {
    switch (event) {
    case EVENT_RIGHT_CLICK:
        Trigger_exe_fun();
        break;
    case EVENT_KEYPRESS:
        if (eventData1 == VAL_F9_VKEY) Trigger_exe_fun();
        break;
    case EVENT_CLOSE:
        closeWindow();
        break;
    default:
        break;
    }
    return 0;
}
