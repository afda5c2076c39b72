// Painting on the main panel, as every subsystem does it; no result is looked at.
#pragma once

#include "platform/ui/userint.h"
#include "state/window_state.h"

namespace paint {

inline void text(int id, const char* t) {
    SetCtrlVal(state::window.mWin, id, t);
}
inline void color(int id, int rgb) {
    SetCtrlAttribute(state::window.mWin, id, ATTR_TEXT_COLOR, rgb);
}
inline void dim(int id, bool on) {
    SetCtrlAttribute(state::window.mWin, id, ATTR_DIMMED, on ? 1 : 0);
}
inline void attribute(int id, int attr, int value) {
    SetCtrlAttribute(state::window.mWin, id, attr, value);
}

} // namespace paint
