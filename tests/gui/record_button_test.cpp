// The record button: the dot of "icon\\record1.ico" on the button's face from the start, round,
// in one share of the button at S, M and L, clear of the captions, and the same after STOP.
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "tests/support/gui_fixture.h"

#include <QImage>

#include <cstdlib>

namespace gui_testing {
namespace {

class RecordButton : public GuiTest {
protected:
    // The bounding box of the dot's red in the button's face.
    static QRect redArea(const QImage& face) {
        QRect area;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QColor c = face.pixelColor(x, y);
                if (c.red() > 120 && c.green() < 80 && c.blue() < 80) area |= QRect(x, y, 1, 1);
            }
        return area;
    }
    void showSide(int side) {
        SetPanelAttribute(panel, ATTR_HEIGHT, side);
        SetPanelAttribute(panel, ATTR_WIDTH, side);
    }
    QImage face() { return widget(SW_RECORD).grab().toImage(); }
};

// The dot is 24 across on the 65-pixel button at S, 37 % of its height, and keeps that share.
TEST_F(RecordButton, DotKeepsItsShareOfTheButtonAtSMAndL) {
    ASSERT_EQ(SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, "icon\\record1.ico"), 0);
    const struct {
        const char* size;
        int side;         // S, and M and L on screens 1024 and 1080 pixels high
        int buttonHeight; // 65 x side / 512, by the button's scaled edges
        int dot;          // 24 x side / 512
        int dotCentreY;   // 20 x side / 512 below the button's top
    } sizes[] = {
        {"S", 512, 65, 24, 20},      {"M1024", 768, 97, 36, 30},   {"L1024", 999, 127, 47, 39},
        {"M1080", 796, 101, 37, 31}, {"L1080", 1055, 134, 49, 41},
    };
    for (const auto& s : sizes) {
        showSide(s.side);
        const QImage shot = face();
        shot.save(QString(QV_GUI_SHOTS) + "/gui-record-button-" + s.size + ".png");
        ASSERT_EQ(shot.height(), s.buttonHeight) << s.size;
        const QRect red = redArea(shot);
        ASSERT_FALSE(red.isEmpty()) << s.size;
        EXPECT_NEAR(red.width(), s.dot, 1) << s.size;
        EXPECT_NEAR(red.height(), s.dot, 1) << s.size << ": round, not stretched";
        EXPECT_NEAR(double(red.height()) / shot.height(), 0.37, 0.015) << s.size;
        EXPECT_NEAR(red.center().x(), shot.width() / 2, 1) << s.size;
        EXPECT_NEAR(red.center().y(), s.dotCentreY, 1) << s.size;
        for (const int caption : {TEXTMSG_REC1, TEXTMSG_REC2})
            EXPECT_LT(red.bottom() + widget(SW_RECORD).y(), widget(caption).y())
                << s.size << ": " << model(caption).constant << " lies clear of the dot";
    }
}

// Nothing the operator did tells the first STOP from the ones after: the button looks the same.
TEST_F(RecordButton, LooksTheSameBeforeTheFirstStopAsAfterIt) {
    const int sides[] = {512, 768, 999};
    QImage before[3];
    for (int i = 0; i < 3; ++i) {
        showSide(sides[i]);
        before[i] = face();
        EXPECT_FALSE(redArea(before[i]).isEmpty()) << sides[i] << ": the dot from the start";
    }
    ASSERT_EQ(SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, "icon\\record1.ico"), 0);
    for (int i = 0; i < 3; ++i) {
        showSide(sides[i]);
        EXPECT_EQ(face(), before[i]) << sides[i];
    }
}

// The face stays that of the other buttons: the button's colour with the raised face image.
TEST_F(RecordButton, KeepsTheFaceOfTheOtherButtonsAroundTheDot) {
    const QImage before = face();
    SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, "icon\\record1.ico");
    const QImage after = face();
    const QImage neighbour = widget(SW_TRIG).grab().toImage();
    for (const QPoint p : {QPoint(3, 3), QPoint(50, 60), QPoint(5, 45), QPoint(95, 20)}) {
        EXPECT_EQ(after.pixelColor(p), before.pixelColor(p)) << p.x() << "," << p.y();
        EXPECT_EQ(after.pixelColor(p), neighbour.pixelColor(p)) << p.x() << "," << p.y();
    }
}

} // namespace
} // namespace gui_testing
