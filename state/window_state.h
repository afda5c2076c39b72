// Program-wide variables of the main window.
#pragma once

namespace state {

struct WindowState {
    int mWin = 0;
    int Obj_Handle = 0; // the player control's handle, as the media layer hands it out
    long getVolume = 0;
    int Top_POS = 0;
    int Left_POS = 0;
};

extern WindowState window;

} // namespace state
