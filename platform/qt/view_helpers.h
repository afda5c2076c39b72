// Small pieces shared by the control views: colours, scaled geometry, fonts, images, commits.
#pragma once

#include "platform/ui/panel_model.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace qtfront {

QColor toQColor(int rgb); // 0xRRGGBB

// What a view last gave its widget of one attribute. The model tells a view of every write,
// also of one that changes nothing, and each widget call costs a relayout, a repaint or an
// allocation: a view asks `changed` and touches the widget only when it says so.
template <typename T> class Applied {
public:
    // True when `value` differs from the value given last (always the first time); remembers it.
    bool changed(const T& value) {
        if (last_ && *last_ == value) return false;
        last_ = value;
        return true;
    }

private:
    std::optional<T> last_;
};

// A widget's text and font, given only when they changed. True when either did: a widget that
// sizes itself must then size itself again.
class AppliedTextAndFont {
public:
    template <typename Widget>
    bool apply(Widget& widget, const std::string& text, const QFont& font) {
        bool changed = false;
        if (text_.changed(text)) {
            widget.setText(QString::fromStdString(text));
            changed = true;
        }
        if (font_.changed(&font)) {
            widget.setFont(font);
            changed = true;
        }
        return changed;
    }

private:
    Applied<std::string> text_;
    Applied<const QFont*> font_;
};

// Scales by edges, so that neighbours that touch at S still touch at M and L.
int scaledPx(int value, double scale);
QRect scaledRect(const ui::Rect& r, double scale);

// The image of a resource path such as "icon\\x.bmp"; a null pixmap when there is none.
QPixmap loadImage(const std::string& resourcePath);
// Every image of the file, in its order (an icon holds several sizes); none when there is none.
const std::vector<QPixmap>& loadImages(const std::string& resourcePath);

// Sets only the text colours, so that the rest follows the panel; one palette per colour. Dimmed,
// the widget shows the style's dimmed text, or `dimmedRgb` where the style's grey cannot be read.
void setTextColor(QWidget& widget, int rgb, std::optional<int> dimmedRgb = std::nullopt);
// Dimmed greys the widget; an indicator keeps its look but takes no input (focus policy
// `operable` otherwise). Only what differs from the widget's state is set.
void applyInputState(QWidget& widget, const ui::Control& c, Qt::FocusPolicy operable);
bool isIndicator(const ui::Control& c);
// A plain-text label that sizes itself from its top-left corner.
void placeSelfSizingLabel(QLabel& label, int top, int left, double scale);

// The same, only when the corner moved or the label's text or font changed (`resized`).
class AppliedSelfSizingPlace {
public:
    void apply(QLabel& label, int top, int left, double scale, bool resized) {
        if (corner_.changed({left, top, scale}) || resized)
            placeSelfSizingLabel(label, top, left, scale);
    }

private:
    struct Corner {
        int left;
        int top;
        double scale;
        bool operator==(const Corner&) const = default;
    };
    Applied<Corner> corner_;
};

void deliverCommit(int panel, int id);

} // namespace qtfront
