/*
 * Sets the main window to one of three square sizes and keeps the three size selectors showing the
 * chosen one. Each selector callback builds a Geometry from the start position in state::window
 * and the sizes in state::link. On a commit it sets the selectors and applies height, width, top
 * and left. ScreenResize returns to S without touching the selectors. The start-up screen height
 * mHeight sets the side of L and decides whether M is offered.
 */
#include "panel/window_sizes.h"

#include "panel/QV538_Monitor.h"
#include "panel/paint.h"
#include "platform/ui/userint.h"
#include "state/link_state.h"
#include "state/window_state.h"

namespace {

struct Geometry {
    int side;
    int top;
    int left;
};

constexpr int kSideS = 512;
constexpr int kTopL = 25;

Geometry sizeS() {
    return {kSideS, state::window.Top_POS, state::window.Left_POS};
}

// M keeps the centre of the start position; integer division truncates toward zero.
Geometry sizeM() {
    // With midAppSize 200 the side is 712 and top and left are each 100 less, so the centre stays
    // where S had it.
    const int step = state::link.midAppSize;
    return {step + kSideS, state::window.Top_POS - step / 2, state::window.Left_POS - step / 2};
}

Geometry sizeL() {
    // L spans the screen height below a top margin of kTopL. With mHeight 1080 the side is 1055 at
    // top 25, and left moves by a whole midAppSize.
    return {state::link.mHeight - kTopL, kTopL, state::window.Left_POS - state::link.midAppSize};
}

void applyGeometry(const Geometry& g) {
    const int w = state::window.mWin;
    SetPanelAttribute(w, ATTR_HEIGHT, g.side);
    SetPanelAttribute(w, ATTR_WIDTH, g.side);
    SetPanelAttribute(w, ATTR_TOP, g.top);
    SetPanelAttribute(w, ATTR_LEFT, g.left);
    paint::attribute(TEXTMSG_CUR, ATTR_IGNORED_700, 16);
    paint::attribute(TEXTMSG_TRIG, ATTR_IGNORED_700, 16);
}

int selectSize(int event, int s, int m, int l, const Geometry& g) {
    // Only a commit acts; any other event returns 0 and leaves the window as it is.
    if (event != EVENT_COMMIT) return 0;
    const int w = state::window.mWin;
    SetCtrlVal(w, SIZE_BUTTON1, s);
    SetCtrlVal(w, SIZE_BUTTON2, m);
    SetCtrlVal(w, SIZE_BUTTON3, l);
    applyGeometry(g);
    return 0;
}

} // namespace

int SizeScale_X1(int, int, int event, void*, int, int) {
    return selectSize(event, 1, 0, 0, sizeS());
}

int SizeScale_X2(int, int, int event, void*, int, int) {
    return selectSize(event, 0, 1, 0, sizeM());
}

int SizeScale_X3(int, int, int event, void*, int, int) {
    return selectSize(event, 0, 0, 1, sizeL());
}

// The selectors keep their values, so the one of M or L stays on while the window is back at S.
int ScreenResize(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) applyGeometry(sizeS());
    return 0;
}

void dimSizeMAtStartup() {
    // M is dimmed when its side would reach the usable height. For example, with mHeight 768 and
    // midAppSize 250, 762 >= 743.
    if (state::link.midAppSize + kSideS >= state::link.mHeight - kTopL)
        paint::dim(SIZE_BUTTON2, true);
}

void checkScreenHeight() {
    int height = 0;
    int width = 0;
    GetScreenSize(&height, &width);
    // mHeight is never refreshed here, so the popup comes back on every call until the screen
    // height matches again.
    if (height != state::link.mHeight)
        MessagePopup("Monitor resolution changed.", "Close the program and restart it. !!!");
}
