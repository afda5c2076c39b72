// The passive faces: text messages and lamps, plates and frames, pictures.
#include "platform/qt/control_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/view_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace qtfront {

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Texts lie over plates and captions over buttons: clicks go through to what is below.
void makeMouseTransparent(QWidget& w) {
    w.setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A text message is dimmed only as the caption of a dimmed picture button (button_views.cpp).
// The style's dimmed grey, made for the window's light background, all but vanished on the
// button's grey face (1.1:1); this grey reads there about as the dimmed labels do on their plates
// or better (1.6:1 against 1.4:1), and fainter than the caption of a button that can be pressed.
constexpr int kDimmedCaption = 0x8C8C8C;

class TextView : public ControlView {
public:
    TextView(const ui::Control& c, QWidget& parent) : label_(new QLabel(&parent)) {
        label_->setObjectName(qs(c.constant));
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(false);
        // The three large readouts have a box; a number reads best against its right edge.
        if (hasBox(c)) label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        makeMouseTransparent(*label_);
    }

    // The readouts are written several times a second, mostly with what they show already.
    void apply(const ui::Control& c, double scale) override {
        const bool resized = textAndFont_.apply(*label_, c.text, panelFont(c.font, scale));
        if (color_.changed(c.textColor)) setTextColor(*label_, c.textColor, kDimmedCaption);
        if (hasBox(c)) {
            const QRect box = scaledRect(c.rect, scale);
            if (box_.changed(box)) label_->setGeometry(box);
        } else {
            place_.apply(*label_, c.rect.top, c.rect.left, scale, resized);
        }
        if (visible_.changed(c.visible)) label_->setVisible(c.visible);
    }

private:
    static bool hasBox(const ui::Control& c) { return c.rect.width > 0 && c.rect.height > 0; }

    QLabel* label_;
    AppliedTextAndFont textAndFont_;
    Applied<int> color_;
    Applied<QRect> box_;
    AppliedSelfSizingPlace place_;
    Applied<bool> visible_;
};

class DecorationWidget : public QWidget {
public:
    using QWidget::QWidget;
    QColor fill;
    bool frameOnly = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (frameOnly)
            qDrawShadeRect(&p, rect(), palette(), true, 1);
        else if (fill.isValid())
            p.fillRect(rect(), fill);
    }
};

class DecorationView : public ControlView {
public:
    DecorationView(const ui::Control& c, QWidget& parent) : widget_(new DecorationWidget(&parent)) {
        widget_->setObjectName(qs(c.constant));
        makeMouseTransparent(*widget_);
    }

    void apply(const ui::Control& c, double scale) override {
        const QColor fill = c.color == ui::kNoColor ? QColor() : toQColor(c.color);
        if (widget_->frameOnly != c.frameOnly || widget_->fill != fill) {
            widget_->frameOnly = c.frameOnly;
            widget_->fill = fill;
            widget_->update();
        }
        const QRect geometry = scaledRect(c.rect, scale);
        if (geometry_.changed(geometry)) widget_->setGeometry(geometry);
        if (visible_.changed(c.visible)) widget_->setVisible(c.visible);
    }

private:
    DecorationWidget* widget_;
    Applied<QRect> geometry_;
    Applied<bool> visible_;
};

class PictureView : public ControlView {
public:
    PictureView(const ui::Control& c, QWidget& parent) : label_(new QLabel(&parent)) {
        label_->setObjectName(qs(c.constant));
        label_->setScaledContents(true);
        makeMouseTransparent(*label_);
    }

    void apply(const ui::Control& c, double scale) override {
        if (image_.changed(c.image)) label_->setPixmap(loadImage(c.image));
        const QRect geometry = scaledRect(c.rect, scale);
        if (geometry_.changed(geometry)) label_->setGeometry(geometry);
        if (visible_.changed(c.visible)) label_->setVisible(c.visible);
    }

private:
    QLabel* label_;
    Applied<std::string> image_;
    Applied<QRect> geometry_;
    Applied<bool> visible_;
};

} // namespace

std::unique_ptr<ControlView> makeTextView(const ui::Control& c, QWidget& parent) {
    return std::make_unique<TextView>(c, parent);
}

std::unique_ptr<ControlView> makeDecorationView(const ui::Control& c, QWidget& parent) {
    return std::make_unique<DecorationView>(c, parent);
}

std::unique_ptr<ControlView> makePictureView(const ui::Control& c, QWidget& parent) {
    return std::make_unique<PictureView>(c, parent);
}

} // namespace qtfront
