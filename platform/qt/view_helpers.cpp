#include "platform/qt/view_helpers.h"

#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "platform/util/paths.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QWidget>

#include <cmath>
#include <map>

namespace qtfront {

QColor toQColor(int rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int scaledPx(int value, double scale) {
    return static_cast<int>(std::lround(value * scale));
}

QRect scaledRect(const ui::Rect& r, double scale) {
    const int left = scaledPx(r.left, scale);
    const int top = scaledPx(r.top, scale);
    return QRect(left, top, scaledPx(r.left + r.width, scale) - left,
                 scaledPx(r.top + r.height, scale) - top);
}

// The format comes from the name, as our own files are named for what they hold; guessing it
// from the content would load and ask every image plug-in at start-up.
std::vector<QPixmap> loadImages(const std::string& resourcePath) {
    std::vector<QPixmap> images;
    if (resourcePath.empty()) return images;
    const QString path = QString::fromStdString(paths::toHost(resourcePath));
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    do {
        const QImage image = reader.read();
        if (image.isNull()) break;
        images.push_back(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return images;
}

QPixmap loadImage(const std::string& resourcePath) {
    const std::vector<QPixmap> images = loadImages(resourcePath);
    return images.empty() ? QPixmap() : images.front();
}

// Kept past the application's end, as the fonts are.
const QPalette& textPalette(int rgb) {
    static auto& palettes = *new std::map<int, QPalette>;
    auto it = palettes.find(rgb);
    if (it == palettes.end()) {
        QPalette pal;
        pal.setColor(QPalette::WindowText, toQColor(rgb));
        pal.setColor(QPalette::ButtonText, toQColor(rgb));
        it = palettes.emplace(rgb, pal).first;
    }
    return it->second;
}

void setTextColor(QWidget& widget, int rgb) {
    widget.setPalette(textPalette(rgb));
}

bool isIndicator(const ui::Control& c) {
    return c.ctrlMode == VAL_INDICATOR;
}

void applyInputState(QWidget& widget, const ui::Control& c, Qt::FocusPolicy operable) {
    if (widget.testAttribute(Qt::WA_ForceDisabled) != c.dimmed) widget.setEnabled(!c.dimmed);
    if (widget.isHidden() == c.visible) widget.setVisible(c.visible);
    const bool indicator = isIndicator(c);
    if (widget.testAttribute(Qt::WA_TransparentForMouseEvents) != indicator)
        widget.setAttribute(Qt::WA_TransparentForMouseEvents, indicator);
    const Qt::FocusPolicy policy = indicator ? Qt::NoFocus : operable;
    if (widget.focusPolicy() != policy) widget.setFocusPolicy(policy);
}

void placeSelfSizingLabel(QLabel& label, int top, int left, double scale) {
    label.move(scaledPx(left, scale), scaledPx(top, scale));
    label.adjustSize();
}

void deliverCommit(int panel, int id) {
    ui::deliverControlEvent(panel, id, EVENT_COMMIT);
}

} // namespace qtfront
