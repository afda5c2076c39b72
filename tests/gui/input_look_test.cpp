// The inputs as the operator sees them at S, M and L: the spin boxes' arrows grow with the panel,
// drawn whole in their column beside the edit field, while the entries keep their gaps to their
// unit labels, and a dimmed input's label is dimmed with it. Screenshots for a person.
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "tests/support/gui_fixture.h"

#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace gui_testing {
namespace {

class InputLook : public GuiTest {
protected:
    QRect upButton(int id) { return spinPart(id, QStyle::SC_SpinBoxUp); }
    QRect spinPart(int id, QStyle::SubControl part) {
        auto& spin = widget<QDoubleSpinBox>(id);
        QStyleOptionSpinBox opt;
        opt.initFrom(&spin);
        opt.rect = spin.rect();
        opt.buttonSymbols = spin.buttonSymbols();
        opt.subControls = QStyle::SC_All;
        opt.frame = spin.hasFrame();
        return spin.style()->subControlRect(QStyle::CC_SpinBox, &opt, part, &spin);
    }
    // The bounding box of the dark arrow pixels in the rows of a button, right of the edit field
    // as the entry is drawn.
    QRect arrowGlyph(int id, QRect button) {
        const QImage img = widget(id).grab().toImage();
        const int editRight = widget(id).findChild<QLineEdit*>()->geometry().right();
        QRect glyph;
        for (int y = button.top(); y <= button.bottom(); ++y)
            for (int x = editRight + 1; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) glyph |= QRect(x, y, 1, 1);
        return glyph;
    }
    // The first column right of the edit field that is not the field's white, in a row.
    int whiteEnd(int id, int y) {
        const QImage img = widget(id).grab().toImage();
        int x = widget(id).findChild<QLineEdit*>()->geometry().right() + 1;
        while (x < img.width() && qGray(img.pixel(x, y)) >= 250) ++x;
        return x;
    }
    // Pixels between an entry's right edge and its unit label.
    int gap(int entry, int unit) {
        return widget(unit).x() - (widget(entry).geometry().right() + 1);
    }
    // The darkest grey of a widget as drawn in the window.
    int darkest(QWidget& w) {
        const QImage img = window().grab(w.geometry()).toImage();
        int dark = 255;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) dark = std::min(dark, qGray(img.pixel(x, y)));
        return dark;
    }
    void save(const char* name) {
        ASSERT_TRUE(window().grab().save(QString(QV_GUI_SHOTS) + "/" + name)) << name;
    }
};

struct Size {
    int selector;
    double scale; // on the off-screen platform's 800 x 800 screen
    int unitGap;  // the design's 2 pixels, scaled by edges
    const char* shot;
};

TEST_F(InputLook, ArrowsGrowWithThePanelTheValuesFitAndTheUnitsKeepTheirGaps) {
    SetCtrlVal(panel, NUM_MIN, -3000.0);
    SetCtrlVal(panel, NUM_MAX, 3000.0);
    SetCtrlVal(panel, NUM_recTIME, 60.0);
    const int designWidth = upButton(NUM_MAX).width();
    ASSERT_GT(designWidth, 0);
    const Size sizes[] = {
        {SIZE_BUTTON1, 1.0, 2, "gui-inputs-s.png"},
        {SIZE_BUTTON2, 656 / 512.0, 3, "gui-inputs-m.png"},
        {SIZE_BUTTON3, 775 / 512.0, 3, "gui-inputs-l.png"},
    };
    for (const auto& size : sizes) {
        click(size.selector);
        ASSERT_EQ(window().height(), static_cast<int>(512 * size.scale));
        const char* at = model(size.selector).label.c_str();
        for (const int id : {NUM_MIN, NUM_MAX, NUM_recTIME}) {
            const QRect up = upButton(id);
            EXPECT_NEAR(up.width(), designWidth * size.scale, 1.0) << model(id).constant << at;
            const QLineEdit* text = widget(id).findChild<QLineEdit*>();
            ASSERT_NE(text, nullptr);
            EXPECT_LT(text->geometry().right(), up.left()) << model(id).constant << at;
            // The whole value can be read: a line edit keeps 2 pixels each side of its text.
            EXPECT_LE(text->fontMetrics().horizontalAdvance(text->text()) + 4, text->width())
                << model(id).constant << at << " shows " << text->text().toStdString();
        }
        EXPECT_EQ(gap(NUM_MIN, TMSG_cmpUNIT1), size.unitGap) << at;
        EXPECT_EQ(gap(NUM_MAX, TMSG_cmpUNIT2), size.unitGap) << at;
        EXPECT_EQ(gap(NUM_recTIME, TEXTMSG_34), 0) << at;
        save(size.shot);
    }
}

// Each triangle lies whole in its button, centred left to right: not under the edit field, not cut
// at the button's left edge; the white of the field ends where the buttons begin.
TEST_F(InputLook, ArrowsAreDrawnWholeInTheirButtonsBesideTheField) {
    for (const int size : {SIZE_BUTTON1, SIZE_BUTTON2, SIZE_BUTTON3}) {
        click(size);
        const char* at = model(size).label.c_str();
        for (const int id : {NUM_MIN, NUM_MAX, NUM_recTIME}) {
            const QRect up = upButton(id);
            EXPECT_EQ(whiteEnd(id, up.center().y()), up.left())
                << model(id).constant << " at " << at;
            for (const auto part : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
                const QRect button = spinPart(id, part);
                const QRect glyph = arrowGlyph(id, button);
                const std::string what = model(id).constant +
                                         (part == QStyle::SC_SpinBoxUp ? " up" : " down") + " at " +
                                         at;
                ASSERT_FALSE(glyph.isEmpty()) << what;
                EXPECT_GT(glyph.left(), button.left()) << what;
                EXPECT_LT(glyph.right(), button.right()) << what;
                EXPECT_NEAR(glyph.left() + glyph.right(), button.left() + button.right(), 2)
                    << what;
                EXPECT_GT(glyph.width(), glyph.height())
                    << what << ": a whole triangle is wider than high";
            }
        }
    }
}

// Only a value too long for the field is shown smaller; the design's 14 pixels come back with a
// shorter one.
TEST_F(InputLook, OnlyAValueTooLongForItsFieldIsShownSmaller) {
    auto& entry = widget<QDoubleSpinBox>(NUM_MAX);
    SetCtrlVal(panel, NUM_MAX, 110.0);
    EXPECT_EQ(entry.font().pixelSize(), 14);
    SetCtrlVal(panel, NUM_MAX, 3000.0);
    EXPECT_LT(entry.font().pixelSize(), 14);
    SetCtrlVal(panel, NUM_MAX, 110.0);
    EXPECT_EQ(entry.font().pixelSize(), 14);
}

// The M selector on a low screen and the record cycle during a trigger-only recording.
TEST_F(InputLook, ADimmedInputsLabelIsDimmedWithIt) {
    for (const int id : {SIZE_BUTTON2, NUM_recTIME}) {
        auto& label =
            *window().findChild<QLabel*>(QString::fromStdString(model(id).constant + "_LABEL"));
        const int operable = darkest(label);
        SetCtrlAttribute(panel, id, ATTR_DIMMED, 1);
        EXPECT_LT(operable, 110) << model(id).constant;
        EXPECT_GT(darkest(label), 150) << model(id).constant;
        SetCtrlAttribute(panel, id, ATTR_DIMMED, 0);
        EXPECT_EQ(darkest(label), operable) << model(id).constant;
    }
    SetCtrlAttribute(panel, SIZE_BUTTON2, ATTR_DIMMED, 1);
    save("gui-inputs-dimmed.png");
}

} // namespace
} // namespace gui_testing
