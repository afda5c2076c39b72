// The operator's inputs: numerics, check boxes and radio buttons, each with its label.
#include "platform/qt/control_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/view_helpers.h"
#include "platform/ui/frontend.h"

#include "platform/qt/spin_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <optional>

namespace qtfront {

namespace {

// A label the description places itself; without a place it sits beside its control.
class PlacedLabel {
public:
    PlacedLabel(const ui::Control& c, QWidget& parent) {
        if (c.labelTop < 0 || c.labelLeft < 0) return;
        label_ = new QLabel(&parent);
        label_->setObjectName(QString::fromStdString(c.constant + "_LABEL"));
        label_->setTextFormat(Qt::PlainText);
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool placed() const { return label_ != nullptr; }

    void apply(const ui::Control& c, double scale) {
        if (label_ == nullptr) return;
        const bool resized = textAndFont_.apply(*label_, c.label, panelFont(c.font, scale));
        if (color_.changed(c.textColor)) setTextColor(*label_, c.textColor);
        place_.apply(*label_, c.labelTop, c.labelLeft, scale, resized);
        if (dimmed_.changed(c.dimmed)) label_->setEnabled(!c.dimmed);
        if (visible_.changed(c.visible)) label_->setVisible(c.visible);
    }

private:
    QLabel* label_ = nullptr;
    AppliedTextAndFont textAndFont_;
    Applied<int> color_;
    AppliedSelfSizingPlace place_;
    Applied<bool> dimmed_;
    Applied<bool> visible_;
};

// The model's value: a step that would leave it as it is commits nothing, and the entry shows it
// after every commit, whether the front end was told of a change or not. The step itself goes
// from the typed number, or else from the value held with all its decimals, not from the text.
const ui::Control* modelControl(int panel, int id) {
    const ui::Panel* p = ui::panelByHandle(panel);
    return p != nullptr ? p->find(id) : nullptr;
}

// Steps (arrows, keys, wheel) commit at once; typed text commits on Enter, focus-out or the close.
class NumericView : public ControlView {
public:
    NumericView(const ui::Control& c, int panel, QWidget& parent)
        : panel_(panel), id_(c.id), label_(c, parent), spin_(new SpinBox(&parent)) {
        spin_->setObjectName(QString::fromStdString(c.constant));
        spin_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        spin_->onCommit = [this](std::optional<double> v) { commitText(v); };
        spin_->onStep = [this](double v) { commitStep(v); };
    }

    void apply(const ui::Control& c, double scale) override {
        // A new range or precision may change the text shown: the value is shown again after it.
        const bool ranged = range_.changed({c.minValue, c.maxValue, c.increment, c.precision});
        if (ranged) {
            spin_->setDecimals(c.precision);
            spin_->setRange(c.minValue, c.maxValue);
            spin_->setSingleStep(c.increment);
        }
        spin_->setScale(scale);
        const QRect box = scaledRect(c.rect, scale);
        const bool boxed = box_.changed(box);
        if (boxed) spin_->setGeometry(box);
        const QFont& font = panelFont(c.font, scale);
        if (font_.changed(&font) || boxed) spin_->setPanelFont(font);
        if (value_.changed(c.value) || ranged) spin_->show(c.value);
        if (indicator_.changed(isIndicator(c))) {
            spin_->setReadOnly(isIndicator(c));
            spin_->setButtonSymbols(isIndicator(c) ? QAbstractSpinBox::NoButtons
                                                   : QAbstractSpinBox::UpDownArrows);
        }
        applyInputState(*spin_, c, Qt::WheelFocus);
        label_.apply(c, scale);
    }

private:
    // A typed number goes in whole, as typed; with nothing typed the value the entry holds, which
    // may carry more decimals than it shows. Text that is no number leaves the value as it was.
    void commitText(std::optional<double> v) {
        if (v) deliver(*v);
        showModelValue();
    }

    // A step that leaves the value as it is commits nothing but drops the typed text.
    void commitStep(double v) {
        const ui::Control* c = modelControl(panel_, id_);
        if (c == nullptr) return;
        if (v != c->value) deliver(v);
        showModelValue();
    }

    void deliver(double v) { ui::deliverInput(panel_, id_, v); }

    // The callback may have discarded the panel.
    void showModelValue() {
        if (const ui::Control* c = modelControl(panel_, id_)) spin_->show(c->value);
    }

    struct Range {
        double min;
        double max;
        double increment;
        int precision;
        bool operator==(const Range&) const = default;
    };

    int panel_;
    int id_;
    PlacedLabel label_;
    SpinBox* spin_;
    Applied<Range> range_;
    Applied<double> value_;
    Applied<const QFont*> font_;
    Applied<QRect> box_;
    Applied<bool> indicator_;
};

// Radio buttons are not exclusive: the clicked one toggles and its callback sets the partners.
class ToggleView : public ControlView {
public:
    ToggleView(const ui::Control& c, int panel, QWidget& parent) : label_(c, parent) {
        if (c.kind == ui::Kind::RadioButton) {
            auto* radio = new QRadioButton(&parent);
            radio->setAutoExclusive(false);
            button_ = radio;
        } else {
            button_ = new QCheckBox(&parent);
        }
        button_->setObjectName(QString::fromStdString(c.constant));
        const int id = c.id;
        QObject::connect(button_, &QAbstractButton::clicked, [panel, id](bool checked) {
            ui::deliverInput(panel, id, checked ? 1 : 0);
        });
    }

    void apply(const ui::Control& c, double scale) override {
        const QSignalBlocker block(button_);
        button_->setChecked(c.value != 0);
        static const std::string kNoText;
        bool resized = textAndFont_.apply(*button_, label_.placed() ? kNoText : c.label,
                                          panelFont(c.font, scale));
        if (color_.changed(c.textColor)) setTextColor(*button_, c.textColor);
        const QRect box = scaledRect(c.rect, scale);
        if (box_.changed(box)) {
            setIndicatorSize(c, box.size());
            resized = true;
        }
        if (resized) {
            if (label_.placed())
                button_->setGeometry(box);
            else
                button_->setGeometry(QRect(box.topLeft(), button_->sizeHint()));
        }
        applyInputState(*button_, c, Qt::StrongFocus);
        label_.apply(c, scale);
    }

private:
    void setIndicatorSize(const ui::Control& c, QSize size) {
        const char* kind = c.kind == ui::Kind::RadioButton ? "QRadioButton" : "QCheckBox";
        button_->setStyleSheet(QString("%1::indicator { width: %2px; height: %3px; }")
                                   .arg(kind)
                                   .arg(size.width())
                                   .arg(size.height()));
    }

    PlacedLabel label_;
    QAbstractButton* button_;
    AppliedTextAndFont textAndFont_;
    Applied<int> color_;
    Applied<QRect> box_;
};

} // namespace

std::unique_ptr<ControlView> makeNumericView(const ui::Control& c, int panel, QWidget& parent) {
    return std::make_unique<NumericView>(c, panel, parent);
}

std::unique_ptr<ControlView> makeToggleView(const ui::Control& c, int panel, QWidget& parent) {
    return std::make_unique<ToggleView>(c, panel, parent);
}

} // namespace qtfront
