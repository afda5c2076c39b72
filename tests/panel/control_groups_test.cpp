// The operator group and the lamp group, as numbers, and what switching them touches.
#include "panel/QV538_Monitor.h"
#include "panel/control_groups.h"
#include "platform/ui/userint.h"
#include "state/window_state.h"
#include "tests/support/system_fixture.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

class ControlGroups : public testing_support::SystemFixture {
protected:
    void SetUp() override { loadPanel(); }
};

// Pins both tables in their given order, so a reorder, an added id or a dropped id fails here:
// thirteen operator ids and eleven lamp ids.
TEST(ControlGroupTables, HoldTheIdentifiersInTheirOrder) {
    EXPECT_EQ(std::vector<int>(std::begin(fun_sw), std::end(fun_sw)),
              (std::vector<int>{8, 7, 6, 34, 5, 55, 57, 59, 58, 62, 61, 67, 64}));
    EXPECT_EQ(std::vector<int>(std::begin(disp_MSG), std::end(disp_MSG)),
              (std::vector<int>{54, 37, 36, 20, 21, 22, 43, 19, 18, 50, 48}));
}

// funSW_ActDeact(1) must dim each panel control whose id is in fun_sw and leave every other
// control undimmed; funSW_ActDeact(0) must then undim the whole group again.
TEST_F(ControlGroups, DimmingTouchesOnlyTheOperatorGroup) {
    funSW_ActDeact(1);
    for (const auto& c : panel().controls) {
        const bool inGroup =
            std::find(std::begin(fun_sw), std::end(fun_sw), c.id) != std::end(fun_sw);
        EXPECT_EQ(c.dimmed, inGroup) << c.constant;
    }
    funSW_ActDeact(0);
    for (const int id : fun_sw) EXPECT_FALSE(dimmed(id)) << id;
}

// disp_textMSG_deAct greys the colours only: the "N" put on TEXTMSG_cPOL must still be there
// afterwards.
TEST_F(ControlGroups, GreyingKeepsTheLampTexts) {
    const int w = state::window.mWin;
    // The lamps start with differing texts and colours, so any lamp left ungreyed would show in
    // the loop below.
    SetCtrlVal(w, TEXTMSG_cPOL, "N");
    SetCtrlAttribute(w, TEXTMSG_cPOL, ATTR_TEXT_COLOR, 0x0000FF);
    SetCtrlAttribute(w, TEXTMSG_DC, ATTR_TEXT_COLOR, 0x0075FF);
    SetCtrlAttribute(w, TEXTMSG_CUR, ATTR_TEXT_COLOR, 0x123456);
    disp_textMSG_deAct();
    for (const int id : disp_MSG) EXPECT_EQ(textColor(id), 0xB0B0B0) << id;
    EXPECT_EQ(text(TEXTMSG_cPOL), "N");
    EXPECT_EQ(textColor(TEXTMSG_CUR), 0x123456) << "not a lamp of the group";
}

} // namespace
