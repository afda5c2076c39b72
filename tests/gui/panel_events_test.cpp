// The operator's input reaching the system: right clicks and F9 anywhere on the window, the
// close box, commits of buttons and inputs (each change once, never for the model's own
// writes), dimmed and indicator controls, and the timer driving the event loop.
#include "panel/QV538_Monitor.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "tests/support/case_name.h"
#include "tests/support/gui_fixture.h"

#include <QAbstractButton>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace gui_testing {
namespace {

// Fixture for these tests: the base set-up runs first, then `recordPanelEvents` is called, and
// each test compares the gathered `events` with the list it expects.
class PanelEvents : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        recordPanelEvents();
    }
    // Wraps one expected event in a vector, so a test can require that exactly this event and
    // nothing else arrived.
    static std::vector<Event> only(const Event& e) { return {e}; }
    // Sends a FocusOut straight to the widget with `sendEvent`, which delivers it at once, so an
    // entry can be made to lose focus without focus really moving elsewhere.
    void focusOut(QWidget& w) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&w, &out);
    }
    // `selectAll` before typing makes the typed text replace the shown value instead of being
    // added to it; `keyClicks` sends the text one character at a time.
    void typeInto(int id, const char* text) {
        auto& spin = widget<QDoubleSpinBox>(id);
        spin.setFocus();
        spin.selectAll();
        QTest::keyClicks(&spin, text);
    }
    // Runs the event loop as RunUserInterface does; a guard ends a loop that does not end.
    bool loopEnds() {
        // If the 5000 ms single-shot guard fires, it ends the loop with code 1 and sets the flag,
        // so a true result means something else ended the loop. The guard is local, so it is gone
        // once this returns.
        bool guardFired = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            guardFired = true;
            QCoreApplication::exit(1);
        });
        guard.start(5000);
        RunUserInterface();
        return !guardFired;
    }
};

// One place to right-click. The name is used only for printing the test case.
struct Place {
    const char* name;
    int control; // 0: the bare background
};
// gtest calls this to print a `Place`, so failure messages show the case name instead of raw
// bytes.
void PrintTo(const Place& p, std::ostream* os) {
    *os << p.name;
}

class RightClick : public PanelEvents, public testing::WithParamInterface<Place> {};

TEST_P(RightClick, ReachesThePanelCallbackOnceAndPressesNothing) {
    // `SW_MODE` is dimmed first so the dimmed case is right-clicked while dimmed. `TEXTMSG_16`
    // lies over `SW_POWER`, which is recorded, so a right click passing through the caption to the
    // button would show up.
    SetCtrlAttribute(panel, SW_MODE, ATTR_DIMMED, 1);
    for (const int id : {SW_POWER, SW_MODE, NUM_recTIME}) recordControlEvents(id);
    if (GetParam().control == 0)
        clickAt(QPoint(505, 505), Qt::RightButton);
    else
        click(GetParam().control, Qt::RightButton);
    // The only event expected is the panel's own (control 0), so no recorded control was pressed.
    EXPECT_EQ(events, only({0, EVENT_RIGHT_CLICK, 0}));
}

INSTANTIATE_TEST_SUITE_P(Anywhere, RightClick,
                         testing::Values(Place{"Background", 0}, Place{"PictureButton", SW_POWER},
                                         Place{"Numeric", NUM_recTIME},
                                         Place{"DimmedButton", SW_MODE},
                                         Place{"CaptionOverAButton", TEXTMSG_16}),
                         testing_support::CaseName());

// `code` is the `eventData1` expected for F9 with `mods`. Ctrl maps to `VAL_MENUKEY_MODIFIER`, and
// the modifier bits are ORed onto the same base value.
struct KeyCase {
    const char* name;
    Qt::KeyboardModifiers mods;
    int code;
};
void PrintTo(const KeyCase& k, std::ostream* os) {
    *os << k.name;
}

// Once with the focus on the window itself, once on an entry.
class F9Key : public PanelEvents, public testing::WithParamInterface<KeyCase> {};

TEST_P(F9Key, ReachesThePanelCallbackOnceWithItsModifiers) {
    key(Qt::Key_F9, GetParam().mods);
    widget(NUM_MIN).setFocus();
    // Confirms that focus really moved to the entry, so the second press tests the entry case and
    // not the window again.
    ASSERT_EQ(window().focusWidget(), &widget(NUM_MIN));
    key(Qt::Key_F9, GetParam().mods);
    const Event e{0, EVENT_KEYPRESS, GetParam().code};
    EXPECT_EQ(events, (std::vector<Event>{e, e}));
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, F9Key,
    testing::Values(KeyCase{"None", Qt::NoModifier, 0x0900},
                    KeyCase{"Shift", Qt::ShiftModifier, 0x0900 | VAL_SHIFT_MODIFIER},
                    KeyCase{"Ctrl", Qt::ControlModifier, 0x0900 | VAL_MENUKEY_MODIFIER},
                    KeyCase{"Alt", Qt::AltModifier, 0x0900 | VAL_ALT_MODIFIER},
                    KeyCase{"ShiftCtrl", Qt::ShiftModifier | Qt::ControlModifier,
                            0x0900 | VAL_SHIFT_MODIFIER | VAL_MENUKEY_MODIFIER},
                    KeyCase{"Super", Qt::MetaModifier, 0x0900 | 0x00080000},
                    KeyCase{"AltGr", Qt::GroupSwitchModifier, 0x0900 | 0x00100000}),
    testing_support::CaseName());

TEST_F(PanelEvents, OtherKeysNeverLookLikeF9) {
    key(Qt::Key_F8);
    key(Qt::Key_9);
    // This also passes when no event was recorded at all. It only rules out an F9 value coming
    // from F8 or the digit 9.
    for (const Event& e : events) EXPECT_NE(e.eventData1, VAL_F9_VKEY);
}

TEST_F(PanelEvents, ClosingTheWindowAsksThePanelCallbackAndKeepsTheWindow) {
    // `close()` returns false because the close is refused. The panel callback gets `EVENT_CLOSE`
    // and the window stays shown.
    EXPECT_FALSE(window().close());
    EXPECT_EQ(events, only({0, EVENT_CLOSE, 0}));
    EXPECT_TRUE(window().isVisible());
}

// A panel callback that asks for the loop to end when the window's close box is used.
int closeAndQuit(int, int event, void*, int, int) {
    if (event == EVENT_CLOSE) QuitUserInterface(0);
    return 0;
}

// The close handler asks for the end while no loop runs yet: the loop that follows returns at
// once.
TEST_F(PanelEvents, AQuitAskedForBeforeTheLoopEndsItAtOnce) {
    // Sets the panel's callback directly. The close comes before `RunUserInterface`, so the quit
    // request must be kept until a loop starts.
    ui::panelByHandle(panel)->callback = closeAndQuit;
    window().close();
    EXPECT_TRUE(loopEnds());
}

// Global, because a plain function callback has nowhere else to count. The test resets it before
// each use.
int ticks = 0;
int tickAndQuit(int, int, int event, void*, int, int) {
    if (event == EVENT_TIMER_TICK && ++ticks == 3) QuitUserInterface(0);
    return 0;
}

TEST_F(PanelEvents, TheTimerTicksWhileEnabledAndItsCallbackCanEndTheLoop) {
    const auto& timer = widget<QTimer>(TIMER);
    EXPECT_EQ(timer.interval(), 100);
    EXPECT_FALSE(timer.isActive());
    ticks = 0;
    model(TIMER).callback = tickAndQuit;
    // An interval of zero makes the three ticks come quickly. The guard in `loopEnds` still limits
    // the wait.
    SetCtrlAttribute(panel, TIMER, ATTR_INTERVAL, 0.0);
    SetCtrlAttribute(panel, TIMER, ATTR_ENABLED, 1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(loopEnds());
    // Exactly three shows the loop ended at the tick that asked for it.
    EXPECT_EQ(ticks, 3);
    SetCtrlAttribute(panel, TIMER, ATTR_ENABLED, 0);
    EXPECT_FALSE(timer.isActive());
}

// A click on a caption goes through to the button below it.
TEST_F(PanelEvents, ButtonsCommitOnAClickAlsoThroughTheirCaption) {
    for (const int id : {SW_POWER, RESIZE_BUTTON}) recordControlEvents(id);
    // `TEXTMSG_16` lies over `SW_POWER`, so this click arrives as `SW_POWER`'s commit.
    click(TEXTMSG_16);
    click(RESIZE_BUTTON);
    EXPECT_EQ(events,
              (std::vector<Event>{{SW_POWER, EVENT_COMMIT, 0}, {RESIZE_BUTTON, EVENT_COMMIT, 0}}));
}

TEST_F(PanelEvents, DimmedControlsAreGreyAndTakeNoClicks) {
    for (const int id : {SW_MODE, CHECK_JUDGE}) {
        recordControlEvents(id);
        SetCtrlAttribute(panel, id, ATTR_DIMMED, 1);
        EXPECT_FALSE(widget(id).isEnabled());
        click(id);
    }
    EXPECT_TRUE(events.empty());
    // The check box's value stays 0, so the click did not change the model either.
    EXPECT_EQ(model(CHECK_JUDGE).value, 0);
}

TEST_F(PanelEvents, AnIndicatorLooksOperableButTakesNoClicks) {
    recordControlEvents(CKBOX_NS);
    // Indicator mode leaves the widget enabled, unlike dimming, but it still takes no clicks.
    // Switching back to `VAL_HOT` restores a single commit.
    SetCtrlAttribute(panel, CKBOX_NS, ATTR_CTRL_MODE, VAL_INDICATOR);
    EXPECT_TRUE(widget(CKBOX_NS).isEnabled());
    click(CKBOX_NS);
    EXPECT_TRUE(events.empty());
    SetCtrlAttribute(panel, CKBOX_NS, ATTR_CTRL_MODE, VAL_HOT);
    click(CKBOX_NS);
    EXPECT_EQ(events, only({CKBOX_NS, EVENT_COMMIT, 0}));
}

// No automatic exclusion: the callback switches the partners.
TEST_F(PanelEvents, ARadioClickTogglesOnlyTheClickedOne) {
    recordControlEvents(CKBOX_NS);
    recordControlEvents(CKBOX_NONE);
    click(CKBOX_NS);
    EXPECT_EQ(model(CKBOX_NS).value, 1);
    // `CKBOX_NONE` is still 1 after its partner is clicked. Clicking it then toggles only itself,
    // to 0.
    EXPECT_EQ(model(CKBOX_NONE).value, 1);
    click(CKBOX_NONE);
    EXPECT_EQ(model(CKBOX_NONE).value, 0);
    EXPECT_EQ(events,
              (std::vector<Event>{{CKBOX_NS, EVENT_COMMIT, 0}, {CKBOX_NONE, EVENT_COMMIT, 0}}));
}

TEST_F(PanelEvents, ACheckBoxClickWritesTheModelAndCommits) {
    recordControlEvents(CHECK_JUDGE);
    click(CHECK_JUDGE);
    EXPECT_EQ(model(CHECK_JUDGE).value, 1);
    EXPECT_EQ(events, only({CHECK_JUDGE, EVENT_COMMIT, 0}));
}

TEST_F(PanelEvents, ANumericStepCommitsTheSteppedValueOnce) {
    recordControlEvents(NUM_recTIME);
    widget(NUM_recTIME).setFocus();
    key(Qt::Key_Up);
    // Up steps from 1.0 to 1.1, but the commit waits for focus out and comes exactly once.
    EXPECT_DOUBLE_EQ(model(NUM_recTIME).value, 1.1);
    focusOut(widget(NUM_recTIME));
    EXPECT_EQ(events, only({NUM_recTIME, EVENT_COMMIT, 0}));
}

TEST_F(PanelEvents, ATypedValueCommitsOnceOnEnterOrFocusOut) {
    recordControlEvents(NUM_MAX);
    typeInto(NUM_MAX, "25.5");
    // Enter commits. The focus out that follows, with no edit since, does not commit again. The
    // second value then commits by focus out alone.
    key(Qt::Key_Return);
    focusOut(widget(NUM_MAX));
    EXPECT_DOUBLE_EQ(model(NUM_MAX).value, 25.5);
    typeInto(NUM_MAX, "-12.5");
    focusOut(widget(NUM_MAX));
    EXPECT_DOUBLE_EQ(model(NUM_MAX).value, -12.5);
    EXPECT_EQ(events, (std::vector<Event>{{NUM_MAX, EVENT_COMMIT, 0}, {NUM_MAX, EVENT_COMMIT, 0}}));
}

// Enter is the operator's act: it commits also when the text is unchanged.
TEST_F(PanelEvents, EnterCommitsEveryTimeAFocusOutOnlyAfterAnEdit) {
    recordControlEvents(NUM_MAX);
    widget(NUM_MAX).setFocus();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    focusOut(widget(NUM_MAX));
    EXPECT_EQ(events, (std::vector<Event>{{NUM_MAX, EVENT_COMMIT, 0}, {NUM_MAX, EVENT_COMMIT, 0}}));
}

// Records the commit the same way the recorder does, then opens a modal popup while the callback
// is still running.
int commitWithPopup(int, int control, int event, void*, int eventData1, int) {
    GuiTest::events.push_back({control, event, eventData1});
    MessagePopup("Limit", "committed");
    return 0;
}

// A popup of the callback takes the focus from the entry while the callback runs; the second
// commit types the value held, so nothing new is shown before the popup.
TEST_F(PanelEvents, APopupOfTheCommitDoesNotCommitTheEntryAgain) {
    model(NUM_MAX).callback = commitWithPopup;
    // Stands in for the popup taking focus: the entry gets a FocusOut during the callback, and
    // then the box is accepted.
    frontend.onPopup = [this](QMessageBox& box) {
        focusOut(widget(NUM_MAX));
        box.accept();
    };
    typeInto(NUM_MAX, "25.5");
    key(Qt::Key_Return);
    EXPECT_EQ(events, only({NUM_MAX, EVENT_COMMIT, 0}));
    EXPECT_DOUBLE_EQ(model(NUM_MAX).value, 25.5);
    typeInto(NUM_MAX, "25.5");
    key(Qt::Key_Return);
    // The same value typed again still commits on Enter, and the popup's focus out again adds
    // nothing.
    EXPECT_EQ(events, (std::vector<Event>{{NUM_MAX, EVENT_COMMIT, 0}, {NUM_MAX, EVENT_COMMIT, 0}}));
}

TEST_F(PanelEvents, ValuesTheModelSetsAreShownWithoutACommit) {
    recordControlEvents(NUM_MIN);
    recordControlEvents(CHECK_BUZZER);
    SetCtrlVal(panel, NUM_MIN, 12.5);
    SetCtrlVal(panel, CHECK_BUZZER, 1);
    // A focus out after values written by the model must not count them as operator edits.
    focusOut(widget(NUM_MIN));
    EXPECT_EQ(widget<QDoubleSpinBox>(NUM_MIN).text(), "12.5");
    EXPECT_TRUE(widget<QAbstractButton>(CHECK_BUZZER).isChecked());
    EXPECT_TRUE(events.empty());
}

// Qt takes the locale from the environment; the entries must not.
class CommaLocale : public PanelEvents {
protected:
    // Built with the fixture, before `SetUp` changes the default, and restored after the base
    // tear-down.
    QLocale before;
    void SetUp() override {
        // Set before the base set-up, so the panel's entries are created while the comma locale is
        // already the default.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        PanelEvents::SetUp();
    }
    void TearDown() override {
        PanelEvents::TearDown();
        QLocale::setDefault(before);
    }
};

TEST_F(CommaLocale, NumericsShowAndTakeTheDecimalPoint) {
    ASSERT_EQ(QLocale().decimalPoint(), ",");
    // The entry shows a decimal point even though the locale's separator is a comma, and it
    // accepts "2.5" typed with a point.
    EXPECT_EQ(widget<QDoubleSpinBox>(NUM_recTIME).text(), "1.0");
    typeInto(NUM_MAX, "2.5");
    key(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(model(NUM_MAX).value, 2.5);
}

} // namespace
} // namespace gui_testing
