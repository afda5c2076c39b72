// Program-wide variables of the main window.
#pragma once

#include "platform/media/wmp.h"

namespace state {

struct WindowState {
    int mWin = 0;
    CAObjHandle Obj_Handle = 0;
    long getVolume = 0;
    int Top_POS = 0;
    int Left_POS = 0;
};

extern WindowState window;

} // namespace state
