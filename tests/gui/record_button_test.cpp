// The record button after the first recording: the dot of "icon\\record1.ico" on the button's
// face, round and crisp at S, M and L, clear of the captions.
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
};

TEST_F(RecordButton, ShowsTheDotRoundAtOneOfItsOwnSizesAboveTheCaptions) {
    ASSERT_EQ(SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, "icon\\record1.ico"), 0);
    // S, M and L on a screen 1080 pixels high. The dot is 3/4 of its image: drawn pixel for
    // pixel, it is 24 across from the 32-pixel image, 36 from the 48 and 48 from the 64.
    const struct {
        const char* size;
        int side;
        int dot;
    } sizes[] = {{"S", 512, 24}, {"M", 796, 36}, {"L", 1055, 48}};
    for (const auto& s : sizes) {
        SetPanelAttribute(panel, ATTR_HEIGHT, s.side);
        SetPanelAttribute(panel, ATTR_WIDTH, s.side);
        QWidget& button = widget(SW_RECORD);
        const QImage face = button.grab().toImage();
        face.save(QString(QV_GUI_SHOTS) + "/gui-record-button-" + s.size + ".png");
        const QRect red = redArea(face);
        ASSERT_FALSE(red.isEmpty()) << s.size;
        EXPECT_NEAR(red.width(), s.dot, 1) << s.size;
        EXPECT_NEAR(red.height(), s.dot, 1) << s.size << ": round, not stretched";
        EXPECT_NEAR(red.center().x(), button.width() / 2, 1) << s.size;
        for (const int caption : {TEXTMSG_REC1, TEXTMSG_REC2})
            EXPECT_LT(red.bottom() + button.y(), widget(caption).y())
                << s.size << ": " << model(caption).constant << " lies clear of the dot";
    }
}

// The face stays that of the other buttons: the button's colour with the raised face image.
TEST_F(RecordButton, KeepsTheFaceOfTheOtherButtonsAroundTheDot) {
    const QImage before = widget(SW_RECORD).grab().toImage();
    SetCtrlAttribute(panel, SW_RECORD, ATTR_IMAGE_FILE, "icon\\record1.ico");
    const QImage after = widget(SW_RECORD).grab().toImage();
    const QImage neighbour = widget(SW_TRIG).grab().toImage();
    for (const QPoint p : {QPoint(3, 3), QPoint(50, 60), QPoint(5, 45), QPoint(95, 20)}) {
        EXPECT_EQ(after.pixelColor(p), before.pixelColor(p)) << p.x() << "," << p.y();
        EXPECT_EQ(after.pixelColor(p), neighbour.pixelColor(p)) << p.x() << "," << p.y();
    }
}

} // namespace
} // namespace gui_testing
