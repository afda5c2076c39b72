// Picture buttons (an image face in the button's colour) and plain command buttons.
#include "platform/qt/control_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/view_helpers.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

namespace qtfront {

namespace {

// The face is the image multiplied with the button colour, so that a grey face turns orange
// when the meter is on; the caption is a separate text lying over it.
class PictureButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    QPixmap image;
    QColor color = QColor(0xD2, 0xD2, 0xD2);

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), color);
        if (!image.isNull()) {
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            p.drawPixmap(rect(), image);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        } else {
            qDrawShadePanel(&p, rect(), palette(), false, 2);
        }
        if (isDown()) p.fillRect(rect(), QColor(0, 0, 0, 50));
        if (!isEnabled()) p.fillRect(rect(), QColor(255, 255, 255, 150));
        if (hasFocus()) {
            p.setPen(QPen(QColor(0, 0, 0, 110), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(4, 4, -5, -5));
        }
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
        if (c.image != image_) {
            image_ = c.image;
            button_->image = loadImage(image_);
        }
        if (c.color != ui::kNoColor) button_->color = toQColor(c.color);
        button_->setAccessibleName(QString::fromStdString(c.text));
        button_->setGeometry(scaledRect(c.rect, scale));
        applyInputState(*button_, c, Qt::StrongFocus);
        button_->update();
    }

private:
    PictureButton* button_;
    std::string image_;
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
        button_->setText(QString::fromStdString(c.label));
        button_->setFont(panelFont(c.font, scale));
        button_->setGeometry(scaledRect(c.rect, scale));
        applyInputState(*button_, c, Qt::StrongFocus);
    }

private:
    QPushButton* button_;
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
