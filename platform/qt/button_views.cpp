// Picture buttons (an image face in the button's colour) and plain command buttons.
#include "platform/qt/control_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/view_helpers.h"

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
// button is an emblem on that face, as the record button's dot after the first recording.
class PictureButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    QPixmap face;
    std::vector<QPixmap> emblem; // one image in several sizes
    QColor color = QColor(0xD2, 0xD2, 0xD2);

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
        paintEmblem(p);
        if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 50));
        if (!isEnabled()) p.fillRect(rect(), QColor(255, 255, 255, 150));
        if (hasFocus()) {
            p.setPen(QPen(QColor(0, 0, 0, 110), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(4, 4, -5, -5));
        }
    }

private:
    // The captions begin about two thirds down every button, so the emblem keeps to the band
    // above them. It is drawn at the largest of its own sizes that fits there, pixel for pixel,
    // so that it stays sharp at every window size; only a band smaller than all of them scales
    // the smallest down.
    void paintEmblem(QPainter& p) const {
        if (emblem.empty()) return;
        const int band = height() * 8 / 13;
        const int room = std::min(band - 2 * (height() / 16), width());
        const QPixmap* fitting = nullptr;
        const QPixmap* smallest = &emblem.front();
        for (const QPixmap& size : emblem) {
            if (size.height() < smallest->height()) smallest = &size;
            if (size.height() <= room && (fitting == nullptr || size.height() > fitting->height()))
                fitting = &size;
        }
        const QPixmap& shownImage = fitting != nullptr ? *fitting : *smallest;
        const QSize shown = fitting != nullptr ? fitting->size() : QSize(room, room);
        const QRect place(QPoint((width() - shown.width()) / 2, (band - shown.height()) / 2),
                          shown);
        p.drawPixmap(place, shownImage);
    }
};

class PictureButtonView : public ControlView {
public:
    PictureButtonView(const ui::Control& c, int panel, QWidget& parent)
        : button_(new PictureButton(&parent)) {
        button_->setObjectName(QString::fromStdString(c.constant));
        const int id = c.id;
        QObject::connect(button_, &QAbstractButton::clicked,
                         [panel, id] { deliverCommit(panel, id); });
    }

    void apply(const ui::Control& c, double scale) override {
        bool repaint = false;
        if (image_.changed(c.image)) {
            showImage(loadImages(c.image), c.rect);
            repaint = true;
        }
        if (c.color != ui::kNoColor && color_.changed(c.color)) {
            button_->color = toQColor(c.color);
            repaint = true;
        }
        if (caption_.changed(c.text)) button_->setAccessibleName(QString::fromStdString(c.text));
        const QRect geometry = scaledRect(c.rect, scale);
        if (geometry_.changed(geometry)) button_->setGeometry(geometry);
        applyInputState(*button_, c, Qt::StrongFocus);
        if (repaint) button_->update();
    }

private:
    // An image of the button's design size is its face; any other is an emblem on the face.
    void showImage(const std::vector<QPixmap>& images, const ui::Rect& design) {
        const bool isFace =
            images.size() == 1 && images.front().size() == QSize(design.width, design.height);
        if (isFace) {
            button_->face = images.front();
            button_->emblem.clear();
        } else {
            button_->emblem = images;
        }
    }

    PictureButton* button_;
    Applied<std::string> image_;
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
