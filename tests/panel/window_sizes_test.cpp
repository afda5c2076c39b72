// The sizes S, M and L, the reset to S, and the warning when the screen height changes.
#include "panel/QV538_Monitor.h"
#include "panel/window_sizes.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "tests/support/system_fixture.h"
#include "window/startup.h"

#include <ostream>
#include <string>

namespace {

// One row per screen height: the start position of the 512-square S window, then the side and
// top-left expected for M and L, and whether M starts dimmed.
struct SizeCase {
    int screenHeight;
    int top, left; // the start position: centred on a screen 1920 wide
    // M's side is the midpoint of 512 and the screen height, truncated, and its corner moves up
    // and left by half its growth: at 1080, (1080 + 512) / 2 = 796 and (796 - 512) / 2 = 142.
    int sideM, topM, leftM;
    // L's side is the screen height less 25, placed at top 25 as the test expects; at 1080 that is
    // 1055, with left 704 - 284 = 420.
    int sideL, leftL;
    // True in the rows where M would be no smaller than L: 562 gives M 537 and L 537, 480 gives
    // 496 and 455, while 563 gives 537 against 538.
    bool mDimmed;
};

// Lets gtest print a failing row by its height instead of the struct's bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << "screen height " << c.screenHeight;
}

class WindowSizes : public testing_support::SystemFixture {
protected:
    // The screen height is set before the panel loads, so the start-up steps derive the start
    // position, the sizes and M's dimming from it.
    void startAt(int screenHeight) {
        frontend.screenHeight = screenHeight;
        loadPanel();
        Init_valueSET();
        dimSizeMAtStartup();
    }
    void expectGeometry(int side, int top, int left) {
        EXPECT_EQ(panel().rect.height, side);
        EXPECT_EQ(panel().rect.width, side);
        EXPECT_EQ(panel().rect.top, top);
        EXPECT_EQ(panel().rect.left, left);
    }
    // A selector's value is 1 while its size is the chosen one, 0 otherwise.
    int selector(int id) { return static_cast<int>(control(id).value); }
};

class WindowSizeTable : public WindowSizes, public testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTable, MAndLFollowTheStartUpScreenHeight) {
    const SizeCase& c = GetParam();
    startAt(c.screenHeight);
    const int w = state::window.mWin;
    EXPECT_EQ(dimmed(SIZE_BUTTON2), c.mDimmed);
    EXPECT_FALSE(dimmed(SIZE_BUTTON3));

    // Each commit must resize and also leave only the committed selector on.
    frontend.commit(w, SIZE_BUTTON2);
    expectGeometry(c.sideM, c.topM, c.leftM);
    EXPECT_EQ(selector(SIZE_BUTTON1), 0);
    EXPECT_EQ(selector(SIZE_BUTTON2), 1);
    EXPECT_EQ(selector(SIZE_BUTTON3), 0);

    frontend.commit(w, SIZE_BUTTON3);
    expectGeometry(c.sideL, 25, c.leftL);
    EXPECT_EQ(selector(SIZE_BUTTON2), 0);
    EXPECT_EQ(selector(SIZE_BUTTON3), 1);

    // S goes back to 512 at the start position, not at M's or L's corner.
    frontend.commit(w, SIZE_BUTTON1);
    expectGeometry(512, c.top, c.left);
    EXPECT_EQ(selector(SIZE_BUTTON1), 1);
    EXPECT_EQ(selector(SIZE_BUTTON3), 0);
}

// The 480 row starts at top 0, so M's corner moves down by 8, as (496 - 512) / 2 = -8; the odd
// 1081 row checks truncation: M stays 796, (1081 + 512) / 2 truncated, while L grows to 1056.
INSTANTIATE_TEST_SUITE_P(
    ScreenHeights, WindowSizeTable,
    testing::Values(SizeCase{1080, 284, 704, 796, 284 - 142, 704 - 142, 1055, 704 - 284, false},
                    SizeCase{768, 128, 704, 640, 128 - 64, 704 - 64, 743, 704 - 128, false},
                    SizeCase{563, 25, 704, 537, 25 - 12, 704 - 12, 538, 704 - 25, false},
                    SizeCase{562, 25, 704, 537, 25 - 12, 704 - 12, 537, 704 - 25, true},
                    SizeCase{480, 0, 704, 496, 0 + 8, 704 + 8, 455, 704 + 16, true},
                    SizeCase{1081, 284, 704, 796, 284 - 142, 704 - 142, 1056, 704 - 284, false}),
    [](const testing::TestParamInfo<SizeCase>& row) {
        return "height" + std::to_string(row.param.screenHeight);
    });

TEST_F(WindowSizes, ResetAfterMKeepsMOnAndMCanBeAppliedAgain) {
    startAt(1080);
    const int w = state::window.mWin;
    frontend.commit(w, SIZE_BUTTON2);
    // RESIZE_BUTTON restores S's geometry but leaves the M selector on, and committing M again
    // must still resize to M.
    frontend.commit(w, RESIZE_BUTTON);
    expectGeometry(512, 284, 704);
    EXPECT_EQ(selector(SIZE_BUTTON1), 0);
    EXPECT_EQ(selector(SIZE_BUTTON2), 1);
    frontend.commit(w, SIZE_BUTTON2);
    expectGeometry(796, 284 - 142, 704 - 142);
}

TEST_F(WindowSizes, SizesWorkFromTheStartPositionNotTheCurrentOne) {
    startAt(1080);
    const int w = state::window.mWin;
    SetPanelAttribute(w, ATTR_TOP, 300); // the operator moved the window
    SetPanelAttribute(w, ATTR_LEFT, 400);
    // S is placed from the start position saved at start-up, so the operator's move is undone.
    frontend.commit(w, SIZE_BUTTON1);
    expectGeometry(512, 284, 704);
}

TEST_F(WindowSizes, ScreenHeightChangeWarnsEachTimeUntilItIsBack) {
    startAt(1080);
    // At the start height a check shows no popup.
    checkScreenHeight();
    EXPECT_TRUE(frontend.popups.empty());
    frontend.screenHeight = 1024;
    // Two checks at the changed height give two popups: the warning repeats on each check, not
    // just once.
    checkScreenHeight();
    checkScreenHeight();
    ASSERT_EQ(frontend.popups.size(), 2u);
    EXPECT_EQ(frontend.popups[0].title, "Monitor resolution changed.");
    EXPECT_EQ(frontend.popups[0].message, "Close the program and restart it. !!!");
    frontend.screenWidth = 800; // a width change alone says nothing
    frontend.screenHeight = 1080;
    checkScreenHeight();
    EXPECT_EQ(frontend.popups.size(), 2u);
    // The start height kept in state::link is not replaced by the changed one.
    EXPECT_EQ(state::link.mHeight, 1080);
}

} // namespace
