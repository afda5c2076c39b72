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

class TextView : public ControlView {
public:
    TextView(const ui::Control& c, QWidget& parent) : label_(new QLabel(&parent)) {
        label_->setObjectName(qs(c.constant));
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(false);
        makeMouseTransparent(*label_);
    }

    void apply(const ui::Control& c, double scale) override {
        label_->setText(qs(c.text));
        label_->setFont(panelFont(c.font, scale));
        setTextColor(*label_, c.textColor);
        // The three large readouts have a box; a number reads best against its right edge.
        if (c.rect.width > 0 && c.rect.height > 0) {
            label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label_->setGeometry(scaledRect(c.rect, scale));
        } else {
            placeSelfSizingLabel(*label_, c.rect.top, c.rect.left, scale);
        }
        label_->setVisible(c.visible);
    }

private:
    QLabel* label_;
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
        widget_->frameOnly = c.frameOnly;
        widget_->fill = c.color == ui::kNoColor ? QColor() : toQColor(c.color);
        widget_->setGeometry(scaledRect(c.rect, scale));
        widget_->setVisible(c.visible);
        widget_->update();
    }

private:
    DecorationWidget* widget_;
};

class PictureView : public ControlView {
public:
    PictureView(const ui::Control& c, QWidget& parent) : label_(new QLabel(&parent)) {
        label_->setObjectName(qs(c.constant));
        label_->setScaledContents(true);
        makeMouseTransparent(*label_);
    }

    void apply(const ui::Control& c, double scale) override {
        if (c.image != image_) {
            image_ = c.image;
            label_->setPixmap(loadImage(image_));
        }
        label_->setGeometry(scaledRect(c.rect, scale));
        label_->setVisible(c.visible);
    }

private:
    QLabel* label_;
    std::string image_;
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
