// The picture buttons as the operator sees them with the meter off and on, at S and L: dimmed,
// a caption is greyed but reads as well as the window's other dimmed texts or better, on the face
// of a button that can be pressed, and the record button's dot is paled with it. Contrast is taken
// as WCAG computes it, from relative luminance: the darkest pixel of a text against the median of
// its box. Screenshots for a person.
#include "panel/QV538_Monitor.h"
#include "panel/control_groups.h"
#include "tests/support/gui_fixture.h"

#include <QColor>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gui_testing {
namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb p) {
    return 0.2126 * linear(qRed(p)) + 0.7152 * linear(qGreen(p)) + 0.0722 * linear(qBlue(p));
}

// The luminances of an image's pixels outside `leaveOut`, darkest first.
std::vector<double> luminances(const QImage& img, const std::vector<QRect>& leaveOut = {}) {
    std::vector<double> all;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (std::none_of(leaveOut.begin(), leaveOut.end(),
                             [&](const QRect& r) { return r.contains(x, y); }))
                all.push_back(luminance(img.pixel(x, y)));
    std::sort(all.begin(), all.end());
    return all;
}

double median(const std::vector<double>& sorted) {
    return sorted[sorted.size() / 2];
}

// A dark text in its box: the box's median is its ground, the box's darkest pixel the text.
double contrast(const QImage& box) {
    const std::vector<double> all = luminances(box);
    return (median(all) + 0.05) / (all.front() + 0.05);
}

// The widest spread of a pixel's channels: 0 for a grey.
int colourfulness(QRgb p) {
    return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
}

int strongestColour(const QImage& img) {
    int strongest = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            strongest = std::max(strongest, colourfulness(img.pixel(x, y)));
    return strongest;
}

// The centre of the record dot's bright red.
QPoint redCentre(const QImage& face) {
    QRect red;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            if (c.red() > 120 && c.green() < 80 && c.blue() < 80) red |= QRect(x, y, 1, 1);
        }
    return red.center();
}

struct Button {
    int id;
    std::vector<int> captions;
};

const Button kDimmedWithTheMeter[] = {
    {SW_MODE, {TEXTMSG_38}},   {SW_ZERO, {TEXTMSG_20}},
    {SW_TRIG, {TEXTBTN_TRIG}}, {SW_RECORD, {TEXTMSG_REC1, TEXTMSG_REC2}},
    {SW_OPEN, {TEXTMSG_27}},
};

struct Size {
    int selector;
    const char* name;
};

const Size kSizes[] = {{SIZE_BUTTON1, "s"}, {SIZE_BUTTON3, "l"}};

class ButtonLook : public GuiTest {
protected:
    QImage shot(int id) { return window().grab(widget(id).geometry()).toImage(); }
    double labelContrast(const char* label) {
        return contrast(window().grab(window().findChild<QLabel*>(label)->geometry()).toImage());
    }
    // The boxes of a button's captions, in the button's own pixels.
    std::vector<QRect> captionBoxes(const Button& b) {
        std::vector<QRect> boxes;
        for (const int caption : b.captions)
            boxes.push_back(widget(caption).geometry().translated(-widget(b.id).pos()));
        return boxes;
    }
    void save(const std::string& name) {
        ASSERT_TRUE(window().grab().save(QString(QV_GUI_SHOTS) + "/" + name.c_str())) << name;
    }
};

// A button as it looks: its face and the contrast of each of its captions.
struct Look {
    QImage face;
    std::vector<double> captions;
};

// With the meter off the captions were greyed in the dimmed labels' grey on a face of the same
// grey, 1.1:1, which nobody can read; REC Cycle and Judg. read at about 1.4:1 dimmed.
TEST_F(ButtonLook, ADimmedCaptionIsGreyAndReadableOnTheFaceOfAnOperableButton) {
    const auto look = [&](const Button& b) {
        Look seen{shot(b.id), {}};
        for (const int caption : b.captions) seen.captions.push_back(contrast(shot(caption)));
        return seen;
    };
    for (const Size& size : kSizes) {
        click(size.selector);
        std::vector<Look> operable;
        for (const Button& b : kDimmedWithTheMeter) {
            operable.push_back(look(b));
            for (const int caption : b.captions)
                EXPECT_GT(strongestColour(shot(caption)), 100)
                    << model(caption).constant << " at " << size.name << ": the caption's orange";
        }
        save(std::string("gui-buttons-operable-") + size.name + ".png");
        funSW_ActDeact(1);
        save(std::string("gui-buttons-dimmed-") + size.name + ".png");
        const double dimmedLabels =
            std::min(labelContrast("NUM_recTIME_LABEL"), labelContrast("CHECK_JUDGE_LABEL"));
        ASSERT_GT(dimmedLabels, 1.2) << size.name << ": the dimmed labels are there to compare";
        for (std::size_t i = 0; i < operable.size(); ++i) {
            const Button& b = kDimmedWithTheMeter[i];
            const Look dimmed = look(b);
            for (std::size_t k = 0; k < b.captions.size(); ++k) {
                const std::string what = model(b.captions[k]).constant + " at " + size.name;
                EXPECT_LT(strongestColour(shot(b.captions[k])), 8) << what << ": greyed";
                EXPECT_GE(dimmed.captions[k], 1.5) << what;
                EXPECT_GE(dimmed.captions[k], dimmedLabels) << what << ": as the dimmed labels";
                EXPECT_LT(dimmed.captions[k], operable[i].captions[k]) << what << ": fainter";
            }
            const std::vector<QRect> captions = captionBoxes(b);
            EXPECT_NEAR(median(luminances(dimmed.face, captions)),
                        median(luminances(operable[i].face, captions)), 0.02)
                << model(b.id).constant << " at " << size.name << ": an operable button's face";
        }
        funSW_ActDeact(0);
        for (std::size_t i = 0; i < operable.size(); ++i)
            EXPECT_EQ(shot(kDimmedWithTheMeter[i].id), operable[i].face)
                << model(kDimmedWithTheMeter[i].id).constant << " at " << size.name
                << ": undimmed as it was";
    }
}

// The dimmed record button kept its bright red dot and looked ready to record.
TEST_F(ButtonLook, TheRecordDotPalesWithItsButton) {
    for (const Size& size : kSizes) {
        click(size.selector);
        const QImage operable = shot(SW_RECORD);
        const QPoint dot = redCentre(operable);
        funSW_ActDeact(1);
        const QImage dimmed = shot(SW_RECORD);
        funSW_ActDeact(0);
        const QRgb bright = operable.pixel(dot);
        const QRgb pale = dimmed.pixel(dot);
        EXPECT_GT(colourfulness(bright), 150) << size.name << ": a bright red";
        EXPECT_GT(qRed(bright), 200) << size.name;
        EXPECT_LT(strongestColour(dimmed), 100) << size.name << ": no bright red left";
        EXPECT_GT(colourfulness(pale), 20) << size.name << ": still a dot of red";
        EXPECT_GT(luminance(pale), luminance(bright) + 0.1) << size.name << ": paler";
    }
}

} // namespace
} // namespace gui_testing
