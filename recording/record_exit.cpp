#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "panel/paint.h"
#include "platform/ui/userint.h"
#include "recording/record_steps.h"
#include "recording/recording.h"
#include "state/link_state.h"
#include "state/record_state.h"

namespace {

// The writer enables the timer at its end, but the program is ending: no tick may follow.
void stopKeepingTimerOff() {
    stopRecording();
    paint::attribute(TIMER, ATTR_ENABLED, 0);
}

} // namespace

bool endRecordingAtClose() {
    auto& s = state::link;
    if (state::rec.recording_data != 0) {
        // START's toggle may still wait in the slot: the meter never had it and is owed nothing.
        const bool startToggleUnsent = s.txCMD == CMD_AUTO_OFF;
        stopKeepingTimerOff();
        if (startToggleUnsent) s.txCMD = 0;
    }
    if (s.txCMD != CMD_AUTO_OFF) return false;
    Trans_cmd(CMD_AUTO_OFF);
    s.txCMD = 0;
    return true;
}

// Nothing reaches the meter any more, so the toggle that the end queues never leaves.
void endRecordingOnLinkLoss() {
    if (state::rec.recording_data != 0) stopKeepingTimerOff();
}
