// Where the panel first stands: centred on the screen, so that S, M and L, which grow around
// that start position, lie wholly on every screen at least as wide as high.
#include "panel/QV538_Monitor.h"
#include "state/state.h"
#include "tests/support/system_fixture.h"
#include "window/startup.h"

#include <ostream>
#include <string>

namespace {

struct Square {
    int top, left, side;
};

struct ScreenCase {
    int height, width;
    Square s, m, l; // midAppSize is (height - 512) / 2
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class PanelPosition : public testing_support::SystemFixture,
                      public testing::WithParamInterface<ScreenCase> {
protected:
    void expectOnScreen(const Square& expected, const char* size) {
        const ui::Rect& r = panel().rect;
        EXPECT_EQ(r.top, expected.top) << size;
        EXPECT_EQ(r.left, expected.left) << size;
        EXPECT_EQ(r.height, expected.side) << size;
        EXPECT_EQ(r.width, expected.side) << size;
        EXPECT_GE(r.top, 0) << size;
        EXPECT_GE(r.left, 0) << size;
        EXPECT_LE(r.top + r.height, GetParam().height) << size;
        EXPECT_LE(r.left + r.width, GetParam().width) << size;
    }
};

TEST_P(PanelPosition, EverySizeLiesWhollyOnTheScreen) {
    const ScreenCase& c = GetParam();
    frontend.screenHeight = c.height;
    frontend.screenWidth = c.width;
    loadPanel();
    Init_valueSET();
    EXPECT_EQ(state::window.Top_POS, c.s.top);
    EXPECT_EQ(state::window.Left_POS, c.s.left);
    const int w = state::window.mWin;
    expectOnScreen(c.s, "as loaded");
    frontend.commit(w, SIZE_BUTTON2);
    expectOnScreen(c.m, "M");
    frontend.commit(w, SIZE_BUTTON3);
    expectOnScreen(c.l, "L");
    frontend.commit(w, SIZE_BUTTON1);
    expectOnScreen(c.s, "S");
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PanelPosition,
    testing::Values(
        ScreenCase{1080, 1920, {284, 704, 512}, {284 - 142, 704 - 142, 796}, {25, 704 - 284, 1055}},
        ScreenCase{1024, 1280, {256, 384, 512}, {256 - 128, 384 - 128, 768}, {25, 384 - 256, 999}},
        ScreenCase{768, 1366, {128, 427, 512}, {128 - 64, 427 - 64, 640}, {25, 427 - 128, 743}},
        ScreenCase{600, 800, {44, 144, 512}, {44 - 22, 144 - 22, 556}, {25, 144 - 44, 575}},
        // the lowest screen on which M is offered, and a square one
        ScreenCase{563, 563, {25, 25, 512}, {25 - 12, 25 - 12, 537}, {25, 25 - 25, 538}}),
    [](const testing::TestParamInfo<ScreenCase>& row) {
        return std::to_string(row.param.width) + "x" + std::to_string(row.param.height);
    });

class SmallScreen : public testing_support::SystemFixture {};

// A screen lower than the panel cannot hold it; its title bar stays on the screen.
TEST_F(SmallScreen, APanelHigherThanTheScreenKeepsItsTopOnIt) {
    frontend.screenHeight = 480;
    frontend.screenWidth = 640;
    loadPanel();
    EXPECT_EQ(panel().rect.top, 0);
    EXPECT_EQ(panel().rect.left, 64);
}

} // namespace
