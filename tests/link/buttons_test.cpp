// POWER, MODE and RESET/ZERO: the command slot, the send lock and what each press clears.
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "tests/support/link_fixture.h"

#include <tuple>
#include <vector>

using namespace frames;

namespace {

// Fixture for the three command buttons. The base SetUp must run first, and the TIMER control is
// then enabled for every test below.
class Buttons : public link_test::LinkFixture {
protected:
    void SetUp() override {
        LinkFixture::SetUp();
        SetCtrlAttribute(win(), TIMER, ATTR_ENABLED, 1);
    }
    void show(int id, const char* t) { SetCtrlVal(win(), id, t); }
    // Snapshot of each control's text, text colour and dimmed flag, in panel order. Two snapshots
    // compare equal only when none of those three changed on any control.
    std::vector<std::tuple<std::string, int, bool>> look() const {
        std::vector<std::tuple<std::string, int, bool>> all;
        for (const auto& c : panel().controls) all.emplace_back(c.text, c.textColor, c.dimmed);
        return all;
    }
};

// Pressing a button only fills txCMD. The next tick writes that button's three-byte frame and sets
// txCMD back to 0. The serial output and tx_safe_cnt are reset for each case so that one case's
// frame or lock cannot leak into the next.
TEST_F(Buttons, EachQueuesItsCodeAndTheNextTickSendsIt) {
    const struct {
        int button;
        const char* frame;
    } cases[] = {{SW_POWER, "02 C1 3C"}, {SW_MODE, "02 C4 39"}, {SW_ZERO, "02 C3 3A"}};
    for (const auto& c : cases) {
        serial.written.clear();
        state::link.tx_safe_cnt = 0;
        press(c.button);
        frontend.tick();
        EXPECT_EQ(writtenHex(), c.frame) << c.button;
        EXPECT_EQ(state::link.txCMD, 0);
    }
}

// A nonzero tx_safe_cnt turns a press into a complete no-op. No command is queued, no control
// changes, pass_cnt stays 0, and neither In_Trig_mode nor Peak_AC_Kind is cleared, though MODE and
// ZERO clear those when unlocked (see the tests below).
TEST_F(Buttons, PressWithinTheSendLockDoesNothingAtAll) {
    ready(kDcX1);
    slot(measure(kFine, 123));
    state::judge.In_Trig_mode = 1;
    state::link.Peak_AC_Kind = 1;
    state::link.tx_safe_cnt = 1;
    const auto before = look();
    for (const int button : {SW_POWER, SW_MODE, SW_ZERO}) press(button);
    EXPECT_EQ(state::link.txCMD, 0);
    EXPECT_EQ(look(), before);
    EXPECT_EQ(state::link.pass_cnt, 0);
    EXPECT_EQ(state::judge.In_Trig_mode, 1);
    EXPECT_EQ(state::link.Peak_AC_Kind, 1);
}

// Right-click and keypress events reach the button callbacks directly, yet neither queues a
// command nor touches pass_cnt.
TEST_F(Buttons, OnlyTheCommitEventActs) {
    ui::deliverControlEvent(win(), SW_POWER, EVENT_RIGHT_CLICK);
    ui::deliverControlEvent(win(), SW_MODE, EVENT_KEYPRESS);
    EXPECT_EQ(state::link.txCMD, 0);
    EXPECT_EQ(state::link.pass_cnt, 0);
}

// With CMD_POLL queued, the presses after ticks 1 and 2 are refused and the press after tick 3 is
// taken. Tick 4 then sends it, so the output holds the poll frame followed by the POWER frame. The
// failure message prints tx_safe_cnt so a wrong lock count shows up.
TEST_F(Buttons, PollLocksTheButtonsUntilTheSecondReceiveSlot) {
    state::link.txCMD = CMD_POLL;
    const bool accepted[] = {false, false, true}; // after ticks 1, 2 and 3
    for (const bool a : accepted) {
        ticksFeeding(1, {0x00});
        press(SW_POWER);
        EXPECT_EQ(state::link.txCMD == CMD_POWER, a) << "lock " << int(state::link.tx_safe_cnt);
    }
    ticksFeeding(1, {0x00});
    EXPECT_EQ(writtenHex(), "02 C6 37 02 C1 3C");
}

// txCMD holds one command, so a second press before a tick overwrites the first and only POWER is
// written. MODE's window changes already happened at press time, so the current readout stays
// blank.
TEST_F(Buttons, TwoPressesBeforeATickSendOnlyTheSecond) {
    show(TEXTMSG_CUR, "12.3");
    press(SW_MODE);
    press(SW_POWER);
    frontend.tick();
    EXPECT_EQ(writtenHex(), "02 C1 3C");
    EXPECT_EQ(text(TEXTMSG_CUR), " ") << "the first press had already blanked";
}

// MODE blanks six readouts to a single space but keeps the unit. It greys the trigger lamp to
// 0xB0B0B0 while the live OK lamp keeps its colour. It also disarms the trigger and restores its
// caption, resets Peak_old to 0xFFFF, sets pass_cnt to 3 and queues CMD_MODE.
TEST_F(Buttons, ModeBlanksTheReadoutsAndDisarmsAnArmedTrigger) {
    for (const int id :
         {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_cPOL, TEXTMSG_pPOL, TEXTMSG_TRIG, TEXTMSG_tPOL})
        show(id, "x");
    show(TEXTMSG_UNIT, "mT");
    show(TEXTBTN_TRIG, " ");
    SetCtrlAttribute(win(), TEXTMSG_TRIG_OK, ATTR_TEXT_COLOR, 0x0000FF);
    SetCtrlAttribute(win(), TEXTMSG_OK, ATTR_TEXT_COLOR, 0x0000FF);
    state::judge.In_Trig_mode = 1;
    press(SW_MODE);
    for (const int id :
         {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_cPOL, TEXTMSG_pPOL, TEXTMSG_TRIG, TEXTMSG_tPOL})
        EXPECT_EQ(text(id), " ") << id;
    EXPECT_EQ(text(TEXTMSG_UNIT), "mT");
    EXPECT_EQ(textColor(TEXTMSG_TRIG_OK), 0xB0B0B0);
    EXPECT_EQ(textColor(TEXTMSG_OK), 0x0000FF) << "the live lamps stay";
    EXPECT_EQ(state::judge.In_Trig_mode, 0);
    EXPECT_EQ(text(TEXTBTN_TRIG), "TRIGGER");
    EXPECT_EQ(state::link.Peak_old, 0xFFFF);
    EXPECT_EQ(state::link.pass_cnt, 3);
    EXPECT_EQ(state::link.txCMD, CMD_MODE);
}

// The trigger caption is only rewritten when In_Trig_mode was set, so here it stays blank.
TEST_F(Buttons, ModeWithTheTriggerNotArmedLeavesItsCaption) {
    show(TEXTBTN_TRIG, " ");
    press(SW_MODE);
    EXPECT_EQ(text(TEXTBTN_TRIG), " ");
}

// ZERO blanks only the trigger polarity and greys TRIG_NG. The current, peak and trigger values
// keep their text, and Peak_AC_Kind goes back to 0.
TEST_F(Buttons, ZeroClearsTheTriggerMarksButKeepsTheValues) {
    for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_TRIG, TEXTMSG_tPOL}) show(id, "x");
    SetCtrlAttribute(win(), TEXTMSG_TRIG_NG, ATTR_TEXT_COLOR, 0xFF0000);
    state::link.Peak_AC_Kind = 1;
    press(SW_ZERO);
    EXPECT_EQ(text(TEXTMSG_tPOL), " ");
    EXPECT_EQ(textColor(TEXTMSG_TRIG_NG), 0xB0B0B0);
    for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_TRIG}) EXPECT_EQ(text(id), "x") << id;
    EXPECT_EQ(state::link.Peak_AC_Kind, 0);
    EXPECT_EQ(state::link.txCMD, CMD_ZERO);
}

// POWER queues CMD_POWER and nothing else, so the snapshots before and after must be equal.
TEST_F(Buttons, PowerChangesNothingInTheWindow) {
    const auto before = look();
    press(SW_POWER);
    EXPECT_EQ(look(), before);
    EXPECT_EQ(state::link.txCMD, CMD_POWER);
}

} // namespace
