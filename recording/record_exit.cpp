#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "panel/paint.h"
#include "platform/files/files.h"
#include "platform/ui/userint.h"
#include "recording/record_steps.h"
#include "recording/recording.h"
#include "state/link_state.h"
#include "state/record_state.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// The writer enables the timer at its end, but the program is ending: no tick may follow.
void stopKeepingTimerOff() {
    stopRecording();
    paint::attribute(TIMER, ATTR_ENABLED, 0);
}

// The name as the save dialog would propose it: a full path stands for itself.
bool proposedPath(std::string& path) {
    const std::string name = state::rec.file_name;
    if (!name.empty() && name.front() == '/') {
        path = name;
        return true;
    }
    char folder[260] = "";
    if (GetFileSelectFolder(state::link.Doc_Folder, folder) < 0) return false;
    path = (std::filesystem::path(folder) / name).string();
    return true;
}

} // namespace

// Nobody is there to answer a dialog, so stderr is the one place to say where the file went.
void saveWithoutDialog() {
    std::string path;
    int error = 0;
    if (!proposedPath(path)) {
        std::fprintf(stderr, "Recording not saved: no folder for %s\n", state::rec.file_name);
    } else if (writeDataFileAt(path.c_str(), error)) {
        std::fprintf(stderr, "Recording saved as %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "Recording not saved: could not write %s: %s\n", path.c_str(),
                     GetFmtIOErrorString(error));
    }
}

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
