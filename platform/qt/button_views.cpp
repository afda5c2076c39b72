// Picture buttons (an image face in the button's colour) and plain command buttons.
#include "platform/qt/control_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/view_helpers.h"
#include "platform/ui/frontend.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace qtfront {

namespace {

// The face is the image multiplied with the button colour, so that a grey face turns orange
// when the meter is on; the caption is a separate text lying over it. An image smaller than the
// button is an emblem on that face, as the record button's dot.
class PictureButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    QPixmap face;
    std::vector<QPixmap> emblem; // one image in several sizes
    QColor color = QColor(0xD2, 0xD2, 0xD2);

    // The emblem keeps the place and the share of the button that its smallest image has at S,
    // where it is drawn pixel for pixel: centred in the band above the captions, which begin
    // about two thirds down every button. At other sizes the nearest larger image is scaled
    // down to that share, which stays sharper than a smaller one scaled up.
    void placeEmblem(const ui::Rect& design, double scale, int width) {
        shownEmblem = QPixmap();
        if (emblem.empty()) return;
        const QSize atS = std::min_element(emblem.begin(), emblem.end(), [](auto& a, auto& b) {
                              return a.height() < b.height();
                          })->size();
        const QSize shown(scaledPx(atS.width(), scale), scaledPx(atS.height(), scale));
        // The smallest image of at least the size shown, else the largest.
        const auto better = [&](const QPixmap& a, const QPixmap& b) {
            const bool aLarge = a.height() >= shown.height();
            const bool bLarge = b.height() >= shown.height();
            if (aLarge != bLarge) return aLarge;
            return aLarge ? a.height() < b.height() : a.height() > b.height();
        };
        const QPixmap& source = *std::min_element(emblem.begin(), emblem.end(), better);
        shownEmblem = source.size() == shown
                          ? source
                          : source.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int topAtS = (design.height * 8 / 13 - atS.height()) / 2;
        emblemAt = QPoint((width - shown.width()) / 2, scaledPx(topAtS, scale));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), color);
        if (!face.isNull()) {
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.drawPixmap(rect(), face);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            qDrawShadePanel(&p, rect(), palette(), false, 2);
        }
        if (!shownEmblem.isNull()) {
            // The dot of a dimmed record button pales with its caption: bright, it read as ready.
            p.setOpacity(isEnabled() ? 1.0 : 0.35);
            p.drawPixmap(emblemAt, shownEmblem);
            p.setOpacity(1.0);
        }
        if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 50));
        if (hasFocus()) {
            p.setPen(QPen(QColor(0, 0, 0, 110), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(4, 4, -5, -5));
        }
    }

private:
    QPixmap shownEmblem;
    QPoint emblemAt;
};

// The captions are text messages of their own whose corners lie within the button: a dimmed
// button greys them in a grey that reads on its face (text_views.cpp), and keeps its face. (A
// light veil over the face made the dimmed buttons the brightest ones, which read as highlighted.)
void dimCaptions(const ui::Control& button, int panel, QWidget& parent) {
    const ui::Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return;
    const ui::Rect& r = button.rect;
    for (const ui::Control& c : p->controls) {
        const bool over = c.kind == ui::Kind::TextMessage && c.rect.top >= r.top &&
                          c.rect.top < r.top + r.height && c.rect.left >= r.left &&
                          c.rect.left < r.left + r.width;
        if (!over) continue;
        auto* caption = parent.findChild<QWidget*>(QString::fromStdString(c.constant),
                                                   Qt::FindDirectChildrenOnly);
        if (caption != nullptr) caption->setEnabled(!button.dimmed);
    }
}

class PictureButtonView : public ControlView {
public:
    PictureButtonView(const ui::Control& c, int panel, QWidget& parent)
        : button_(new PictureButton(&parent)), panel_(panel) {
        button_->setObjectName(QString::fromStdString(c.constant));
        const int id = c.id;
        QObject::connect(button_, &QAbstractButton::clicked,
                         [panel, id] { deliverCommit(panel, id); });
    }

    void apply(const ui::Control& c, double scale) override {
        bool repaint = false;
        const bool newImage = image_.changed(c.image);
        if (newImage) {
            showImage(loadImages(c.image), c.rect);
            repaint = true;
        }
        if (c.color != ui::kNoColor && color_.changed(c.color)) {
            button_->color = toQColor(c.color);
            repaint = true;
        }
        if (caption_.changed(c.text)) button_->setAccessibleName(QString::fromStdString(c.text));
        const QRect geometry = scaledRect(c.rect, scale);
        const bool moved = geometry_.changed(geometry);
        if (moved) button_->setGeometry(geometry);
        if (newImage || moved) button_->placeEmblem(c.rect, scale, geometry.width());
        applyInputState(*button_, c, Qt::StrongFocus);
        if (dimmed_.changed(c.dimmed)) dimCaptions(c, panel_, *button_->parentWidget());
        if (repaint) button_->update();
    }

private:
    // A file's image of the button's design size is its face, the others are an emblem on it
    // (an icon may hold both). A file without a face leaves the face the button has.
    void showImage(const std::vector<QPixmap>& images, const ui::Rect& design) {
        std::vector<QPixmap> emblem;
        for (const QPixmap& image : images) {
            if (image.size() == QSize(design.width, design.height))
                button_->face = image;
            else
                emblem.push_back(image);
        }
        button_->emblem = std::move(emblem);
    }

    PictureButton* button_;
    int panel_;
    Applied<std::string> image_;
    Applied<bool> dimmed_;
    Applied<int> color_;
    Applied<std::string> caption_;
    Applied<QRect> geometry_;
};

class CommandButtonView : public ControlView {
public:
    CommandButtonView(const ui::Control& c, int panel, QWidget& parent)
        : button_(new QPushButton(&parent)) {
        button_->setObjectName(QString::fromStdString(c.constant));
        const int id = c.id;
        QObject::connect(button_, &QPushButton::clicked, [panel, id] { deliverCommit(panel, id); });
    }

    void apply(const ui::Control& c, double scale) override {
        textAndFont_.apply(*button_, c.label, panelFont(c.font, scale));
        const QRect geometry = scaledRect(c.rect, scale);
        if (geometry_.changed(geometry)) button_->setGeometry(geometry);
        applyInputState(*button_, c, Qt::StrongFocus);
    }

private:
    QPushButton* button_;
    AppliedTextAndFont textAndFont_;
    Applied<QRect> geometry_;
};

} // namespace

std::unique_ptr<ControlView> makePictureButtonView(const ui::Control& c, int panel,
                                                   QWidget& parent) {
    return std::make_unique<PictureButtonView>(c, panel, parent);
}

std::unique_ptr<ControlView> makeCommandButtonView(const ui::Control& c, int panel,
                                                   QWidget& parent) {
    return std::make_unique<CommandButtonView>(c, panel, parent);
}

} // namespace qtfront
