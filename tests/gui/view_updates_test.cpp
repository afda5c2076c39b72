// The views touch their widgets only for what changed: the program rewrites the readouts and
// lamps several times a second, mostly with what they show already. What a touch costs is seen
// on the widget as events: a repaint, a new font or palette, a move or a resize.
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "tests/gui/allocation_counter.h"
#include "tests/support/gui_fixture.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <functional>
#include <map>
#include <string>

namespace gui_testing {
namespace {

// Counts the events that a widget call leaves on one widget.
class EventCount : public QObject {
public:
    explicit EventCount(QWidget& w) { w.installEventFilter(this); }
    int operator[](QEvent::Type t) const {
        const auto it = seen_.find(t);
        return it == seen_.end() ? 0 : it->second;
    }
    int total() const {
        int n = 0;
        for (const auto& [type, count] : seen_) n += count;
        return n;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Paint:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            ++seen_[e->type()];
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::map<QEvent::Type, int> seen_;
};

class ViewUpdates : public GuiTest {
protected:
    // Paints are posted: they arrive once the loop runs.
    static void settle() { QCoreApplication::processEvents(); }
};

struct Write {
    const char* name;
    int control;
    std::function<void(int panel)> write;
};

// Each write is made twice; the second, of the same value, must leave no trace on the widget and
// allocate nothing, in the model or the front end.
TEST_F(ViewUpdates, AWriteOfTheShownValueTouchesNoWidgetAndAllocatesNothing) {
    const Write writes[] = {
        {"live value text", TEXTMSG_CUR, [](int p) { SetCtrlVal(p, TEXTMSG_CUR, "123.4"); }},
        {"self-sizing text", TEXTMSG_FNAME,
         [](int p) { SetCtrlVal(p, TEXTMSG_FNAME, "R230216-0905-07.csv"); }},
        {"lamp colour", TEXTMSG_OK,
         [](int p) { SetCtrlAttribute(p, TEXTMSG_OK, ATTR_TEXT_COLOR, 0x0000FF); }},
        {"button colour", SW_POWER,
         [](int p) { SetCtrlAttribute(p, SW_POWER, ATTR_CMD_BUTTON_COLOR, 0xFFA86F); }},
        {"dimmed button", SW_MODE, [](int p) { SetCtrlAttribute(p, SW_MODE, ATTR_DIMMED, 1); }},
        {"hidden text", TEXTMSG_HOLD,
         [](int p) { SetCtrlAttribute(p, TEXTMSG_HOLD, ATTR_VISIBLE, 0); }},
        {"limit entry", NUM_MAX, [](int p) { SetCtrlVal(p, NUM_MAX, 120.5); }},
        {"dimmed entry", NUM_MIN, [](int p) { SetCtrlAttribute(p, NUM_MIN, ATTR_DIMMED, 1); }},
        {"check box", CHECK_JUDGE, [](int p) { SetCtrlVal(p, CHECK_JUDGE, 1); }},
        {"dimmed check box", CHECK_BUZZER,
         [](int p) { SetCtrlAttribute(p, CHECK_BUZZER, ATTR_DIMMED, 1); }},
    };
    for (const Write& w : writes) {
        w.write(panel);
        settle();
        EventCount count(widget(w.control));
        EXPECT_EQ(allocationsDuring([&] { w.write(panel); }), 0) << w.name;
        settle();
        EXPECT_EQ(count.total(), 0) << w.name;
    }
}

TEST_F(ViewUpdates, AChangedTextIsShownAndRepaintedWithItsFontAndColourKept) {
    QLabel& cur = widget<QLabel>(TEXTMSG_CUR);
    SetCtrlVal(panel, TEXTMSG_CUR, "123.4");
    settle();
    EventCount count(cur);
    EXPECT_GT(allocationsDuring([&] { SetCtrlVal(panel, TEXTMSG_CUR, "123.5"); }), 0)
        << "the new text needs its own copy: the count sees allocations";
    settle();
    EXPECT_EQ(cur.text().toStdString(), "123.5");
    EXPECT_GE(count[QEvent::Paint], 1);
    EXPECT_EQ(count[QEvent::FontChange], 0);
    EXPECT_EQ(count[QEvent::PaletteChange], 0);
    EXPECT_EQ(count[QEvent::Resize], 0) << "the readout keeps its box";
}

TEST_F(ViewUpdates, AGrowingSelfSizingTextGrowsItsLabel) {
    QLabel& name = widget<QLabel>(TEXTMSG_FNAME);
    SetCtrlVal(panel, TEXTMSG_FNAME, "   ");
    settle();
    const int narrow = name.width();
    SetCtrlVal(panel, TEXTMSG_FNAME, "R230216-0905-07.csv");
    settle();
    EXPECT_EQ(name.text().toStdString(), "R230216-0905-07.csv");
    EXPECT_GT(name.width(), narrow);
}

TEST_F(ViewUpdates, AChangedColourIsAppliedOnceAsANewPalette) {
    QLabel& ok = widget<QLabel>(TEXTMSG_OK);
    SetCtrlAttribute(panel, TEXTMSG_OK, ATTR_TEXT_COLOR, 0xB0B0B0);
    settle();
    EventCount count(ok);
    SetCtrlAttribute(panel, TEXTMSG_OK, ATTR_TEXT_COLOR, 0x0000FF);
    settle();
    EXPECT_EQ(ok.palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(count[QEvent::PaletteChange], 1);
    EXPECT_EQ(count[QEvent::FontChange], 0);
    EXPECT_GE(count[QEvent::Paint], 1);
    // The lamp still stands on the panel's colour: only the text colour is its own.
    EXPECT_EQ(ok.palette().color(QPalette::Window), window().palette().color(QPalette::Window));
}

TEST_F(ViewUpdates, AChangedButtonColourRepaintsTheButton) {
    QWidget& power = widget(SW_POWER);
    settle();
    EventCount count(power);
    SetCtrlAttribute(panel, SW_POWER, ATTR_CMD_BUTTON_COLOR, 0xFFA86F);
    settle();
    EXPECT_GE(count[QEvent::Paint], 1);
    const QColor face = power.grab().toImage().pixelColor(power.width() / 2, 3);
    EXPECT_GT(face.red() - face.blue(), 100) << "the grey face takes the meter-on orange";
}

TEST_F(ViewUpdates, DimmingAndHidingReachTheWidget) {
    SetCtrlAttribute(panel, SW_MODE, ATTR_DIMMED, 1);
    SetCtrlAttribute(panel, TEXTMSG_HOLD, ATTR_VISIBLE, 0);
    EXPECT_FALSE(widget(SW_MODE).isEnabled());
    EXPECT_FALSE(widget(TEXTMSG_HOLD).isVisible());
    SetCtrlAttribute(panel, SW_MODE, ATTR_DIMMED, 0);
    SetCtrlAttribute(panel, TEXTMSG_HOLD, ATTR_VISIBLE, 1);
    EXPECT_TRUE(widget(SW_MODE).isEnabled());
    EXPECT_TRUE(widget(TEXTMSG_HOLD).isVisible());
}

// A new size is a new font for every text, given once; the same size again gives none.
TEST_F(ViewUpdates, ASizeChangeSetsEachFontOnceAndTheSameSizeAgainNone) {
    QLabel& cur = widget<QLabel>(TEXTMSG_CUR);
    const int atS = cur.font().pixelSize();
    EventCount count(cur);
    click(SIZE_BUTTON3);
    settle();
    EXPECT_EQ(count[QEvent::FontChange], 1);
    EXPECT_GT(cur.font().pixelSize(), atS);
    click(SIZE_BUTTON3);
    settle();
    EXPECT_EQ(count[QEvent::FontChange], 1);
}

} // namespace
} // namespace gui_testing
