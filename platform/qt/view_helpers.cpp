#include "platform/qt/view_helpers.h"

#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "platform/util/paths.h"
#include "platform/util/regular_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QWidget>

#include <cmath>
#include <map>
#include <utility>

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
// from the content would load and ask every image plug-in at start-up. Each file is read once: the
// warning picture switches between two files every half second. Kept, as the fonts are. The bytes
// are read by our own plain-file read, which never waits on a FIFO in an image's place.
const std::vector<QPixmap>& loadImages(const std::string& resourcePath) {
    static const std::vector<QPixmap> kNone;
    static auto& loaded = *new std::map<std::string, std::vector<QPixmap>>;
    if (resourcePath.empty()) return kNone;
    const std::string host = paths::toHost(resourcePath);
    auto it = loaded.find(host);
    if (it != loaded.end()) return it->second;
    std::string bytes;
    if (!regular_file::readAll(host, bytes)) return kNone;
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer file(&data);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file, QFileInfo(QString::fromStdString(host)).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    std::vector<QPixmap> images;
    do {
        const QImage image = reader.read();
        if (image.isNull()) break;
        images.push_back(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    if (images.empty()) return kNone; // perhaps there later: asked again then
    return loaded.emplace(host, std::move(images)).first->second;
}

QPixmap loadImage(const std::string& resourcePath) {
    const std::vector<QPixmap>& images = loadImages(resourcePath);
    return images.empty() ? QPixmap() : images.front();
}

namespace {

// The operable looks, and the dimmed one only when given: else a dimmed widget keeps the style's
// dimmed text, its label with it. Kept past the application's end, as the fonts are.
const QPalette& textPalette(int rgb, std::optional<int> dimmedRgb) {
    static auto& palettes = *new std::map<std::pair<int, int>, QPalette>;
    const std::pair<int, int> key(rgb, dimmedRgb.value_or(-1));
    auto it = palettes.find(key);
    if (it == palettes.end()) {
        QPalette pal;
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(group, QPalette::WindowText, toQColor(rgb));
            pal.setColor(group, QPalette::ButtonText, toQColor(rgb));
        }
        if (dimmedRgb) pal.setColor(QPalette::Disabled, QPalette::WindowText, toQColor(*dimmedRgb));
        it = palettes.emplace(key, pal).first;
    }
    return it->second;
}

} // namespace

void setTextColor(QWidget& widget, int rgb, std::optional<int> dimmedRgb) {
    widget.setPalette(textPalette(rgb, dimmedRgb));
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
