// The window as loaded: every control in its place at S, the sizes growing everything in
// proportion, the readouts' longest texts fitting their boxes, and screenshots for a person.
#include "panel/QV538_Monitor.h"
#include "panel/look.h"
#include "platform/qt/view_helpers.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/temp_dir.h"
#include "window/startup.h"

#include <QAbstractButton>
#include <QLabel>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>

namespace gui_testing {
namespace {

class PanelWindow : public GuiTest {
protected:
    bool hasFace(const ui::Control& c) {
        return c.kind != ui::Kind::Timer && c.kind != ui::Kind::ActiveX;
    }
    bool selfSizing(const ui::Control& c) {
        return c.kind == ui::Kind::TextMessage && (c.rect.width <= 0 || c.rect.height <= 0);
    }
    // The proportion rule, by edges.
    static int px(int v, double scale) { return static_cast<int>(std::lround(v * scale)); }
    static QRect scaled(const ui::Rect& r, double s) {
        return QRect(QPoint(px(r.left, s), px(r.top, s)),
                     QPoint(px(r.left + r.width, s) - 1, px(r.top + r.height, s) - 1));
    }
    // The meter on in DC x1, mT, with the longest readout texts.
    void showBusyMeter() {
        const int w = panel;
        for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_TRIG}) SetCtrlVal(w, id, "3270.0");
        SetCtrlVal(w, TEXTMSG_UNIT, "mT");
        SetCtrlVal(w, TEXTSYM_ACDC, "~");
        SetCtrlVal(w, TEXTMSG_HOLD, "Peak HOLD");
        SetCtrlVal(w, TEXTMSG_dTRIG, "TRIG.");
        SetCtrlVal(w, TEXTMSG_FNAME, "R20240131_235959");
        SetCtrlVal(w, TEXTMSG_DATACOUNT, "12000");
        for (const int id : {TEXTMSG_cPOL, TEXTMSG_pPOL, TEXTMSG_tPOL}) {
            SetCtrlVal(w, id, "N");
            SetCtrlAttribute(w, id, ATTR_TEXT_COLOR, COLOR_OK);
        }
        for (const int id : {TEXTMSG_OK, TEXTMSG_TRIG_OK})
            SetCtrlAttribute(w, id, ATTR_TEXT_COLOR, COLOR_OK);
        SetCtrlAttribute(w, TEXTMSG_DC, ATTR_TEXT_COLOR, COLOR_MODE_LIT);
        SetCtrlAttribute(w, SW_POWER, ATTR_CMD_BUTTON_COLOR, COLOR_POWER_ON);
    }
    void expectReadoutsFit() {
        for (const int id : {TEXTMSG_CUR, TEXTMSG_PEAK, TEXTMSG_TRIG}) {
            const QLabel& l = widget<QLabel>(id);
            EXPECT_LE(l.fontMetrics().horizontalAdvance(l.text()), l.width()) << model(id).constant;
            EXPECT_LE(l.fontMetrics().tightBoundingRect(l.text()).height(), l.height())
                << model(id).constant;
        }
    }
    void save(const char* name) {
        ASSERT_TRUE(window().grab().save(QString(QV_GUI_SHOTS) + "/" + name)) << name;
    }
};

TEST_F(PanelWindow, EveryControlSitsAtItsDesignPlaceInAWindowOfTheDesignSize) {
    EXPECT_EQ(window().windowTitle(), "QV-538max");
    // centred on the off-screen platform's 800 x 800 screen
    EXPECT_EQ(window().geometry(), QRect(144, 144, 512, 512));
    const auto& controls = ui::panelByHandle(panel)->controls;
    ASSERT_EQ(controls.size(), 73u);
    for (const auto& c : controls) {
        if (!hasFace(c)) continue;
        const QWidget& w = widget(c.id);
        const QRect design(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        if (selfSizing(c))
            EXPECT_EQ(w.pos(), design.topLeft()) << c.constant;
        else
            EXPECT_EQ(w.geometry(), design) << c.constant;
    }
}

// The off-screen platform keeps a window's frame on the screen, so the test starts the window
// where M stays on it; start-up records the start position as Init_valueSET does.
TEST_F(PanelWindow, ClickOnMGivesTheMGeometryAndGrowsTheControls) {
    SetPanelAttribute(panel, ATTR_TOP, 200);
    SetPanelAttribute(panel, ATTR_LEFT, 300);
    Init_valueSET();
    const int step = state::link.midAppSize;
    ASSERT_FALSE(model(SIZE_BUTTON2).dimmed);
    click(SIZE_BUTTON2);
    const int side = step + 512;
    EXPECT_EQ(window().geometry(), QRect(300 - step / 2, 200 - step / 2, side, side));
    EXPECT_EQ(model(SIZE_BUTTON1).value, 0);
    EXPECT_TRUE(widget<QAbstractButton>(SIZE_BUTTON2).isChecked());
    const double s = side / 512.0;
    const QLabel& cur = widget<QLabel>(TEXTMSG_CUR);
    EXPECT_EQ(cur.geometry(), scaled(model(TEXTMSG_CUR).rect, s));
    EXPECT_EQ(cur.font().pixelSize(), px(model(TEXTMSG_CUR).font.size, s));
    EXPECT_EQ(widget(SW_POWER).geometry(), scaled(model(SW_POWER).rect, s));
    EXPECT_EQ(widget(TEXTMSG_16).pos(), scaled(model(TEXTMSG_16).rect, s).topLeft());

    click(SIZE_BUTTON1);
    EXPECT_EQ(window().geometry(), QRect(300, 200, 512, 512));
    EXPECT_EQ(cur.geometry(), scaled(model(TEXTMSG_CUR).rect, 1));
}

// The captions lie over their buttons, also when the window grows.
TEST_F(PanelWindow, CaptionsStayInsideTheirButtonsAtEverySize) {
    const std::pair<int, int> captions[] = {
        {TEXTMSG_16, SW_POWER},  {TEXTMSG_38, SW_MODE},     {TEXTMSG_20, SW_ZERO},
        {TEXTBTN_TRIG, SW_TRIG}, {TEXTMSG_REC1, SW_RECORD}, {TEXTMSG_REC2, SW_RECORD},
        {TEXTMSG_27, SW_OPEN},
    };
    SetCtrlVal(panel, TEXTMSG_REC2, "STOP");
    for (const int size : {SIZE_BUTTON1, SIZE_BUTTON3}) {
        click(size);
        for (const auto& [caption, button] : captions)
            EXPECT_TRUE(widget(button).geometry().contains(widget(caption).geometry()))
                << model(caption).constant << " at " << model(size).label;
    }
}

TEST_F(PanelWindow, LongestReadoutsFitTheirBoxesAtSAndM) {
    showBusyMeter();
    expectReadoutsFit();
    save("gui-window.png");
    click(SIZE_BUTTON2);
    expectReadoutsFit();
    save("gui-window-m.png");
}

// A point inside each plate, clear of what lies on it, shows the plate's colour; the panel's own
// 0xECE9D8, or the plate below, shows where one is missing. The five frames are drawn lines
// with no fill: a shade darker than the group plate on their top edge, the plate just inside.
TEST_F(PanelWindow, EveryPlateAndFrameIsDrawn) {
    const QImage shot = window().grab().toImage();
    const struct {
        int id;
        int top, left;
        QRgb color;
    } plates[] = {
        {DECORATION_2, 5, 5, 0xE0E0E0},     {DECORATION, 420, 5, 0xE0E0E0},
        {DECORATION_7, 505, 5, 0xE0E0E0},   {DECORATION_16, 420, 412, 0xE0E0E0},
        {DECORATION_9, 12, 70, 0xFF95CA},   {DECORATION_15, 321, 144, 0xFF95CA},
        {DECORATION_6, 429, 145, 0xFF95CA}, {DECORATION_11, 365, 104, 0xFFFFFF},
        {DECORATION_8, 398, 325, 0xFFFFFF},
    };
    for (const auto& p : plates)
        EXPECT_EQ(shot.pixel(p.left, p.top) & 0xFFFFFF, p.color)
            << model(p.id).constant << " at (" << p.top << ", " << p.left << ")";
    const struct {
        int id;
        int top, left; // the frame's top edge, where no text lies
    } frames[] = {
        {DECORATION_1, 36, 100},   {DECORATION_10, 57, 300},  {DECORATION_4, 123, 350},
        {DECORATION_14, 227, 320}, {DECORATION_13, 451, 300},
    };
    for (const auto& f : frames) {
        const QColor line = shot.pixelColor(f.left, f.top);
        EXPECT_TRUE(line.red() == line.green() && line.green() == line.blue() && line.red() < 0xC0)
            << model(f.id).constant << ": " << line.name().toStdString();
        EXPECT_EQ(shot.pixel(f.left, f.top + 3) & 0xFFFFFF, 0xE0E0E0u)
            << model(f.id).constant << " inside";
    }
}

// The front end reads the panel's images itself: a FIFO nobody writes, in an image's place,
// would hold the start for good. It is no image, at once.
TEST(PanelImages, AFifoInPlaceOfAnImageIsNoImage) {
    const std::string dir = testing_support::makeTempDir("qv-fifo-image");
    ASSERT_EQ(mkfifo((dir + "/buho1.bmp").c_str(), 0600), 0);
    EXPECT_TRUE(qtfront::loadImages(dir + "/buho1.bmp").empty());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace gui_testing
