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
        bool repaint = false;
        if (image_.changed(c.image)) {
            button_->image = loadImage(c.image);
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
        if (label_.changed(c.label)) button_->setText(QString::fromStdString(c.label));
        const QFont& font = panelFont(c.font, scale);
        if (font_.changed(&font)) button_->setFont(font);
        const QRect geometry = scaledRect(c.rect, scale);
        if (geometry_.changed(geometry)) button_->setGeometry(geometry);
        applyInputState(*button_, c, Qt::StrongFocus);
    }

private:
    QPushButton* button_;
    Applied<std::string> label_;
    Applied<const QFont*> font_;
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
