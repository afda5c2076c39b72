// The operator's inputs: numerics, check boxes and radio buttons, each with its label.
#include "platform/qt/control_view.h"
#include "platform/qt/fonts.h"
#include "platform/qt/view_helpers.h"
#include "platform/ui/frontend.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>

#include <functional>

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
        label_->setText(QString::fromStdString(c.label));
        label_->setFont(panelFont(c.font, scale));
        setTextColor(*label_, c.textColor);
        placeSelfSizingLabel(*label_, c.labelTop, c.labelLeft, scale);
        label_->setEnabled(!c.dimmed);
        label_->setVisible(c.visible);
    }

private:
    QLabel* label_ = nullptr;
};

// Steps (arrows, keys, wheel) commit at once; typed values commit on Enter or focus-out.
class SpinBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    std::function<void()> onStep;

    void stepBy(int steps) override {
        QDoubleSpinBox::stepBy(steps);
        if (onStep) onStep();
    }
};

class NumericView : public ControlView {
public:
    NumericView(const ui::Control& c, int panel, QWidget& parent)
        : panel_(panel), id_(c.id), label_(c, parent), spin_(new SpinBox(&parent)) {
        spin_->setObjectName(QString::fromStdString(c.constant));
        spin_->setLocale(QLocale::c()); // a decimal point whatever the user's locale
        spin_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        spin_->onStep = [this] { commitIfChanged(); };
        QObject::connect(spin_, &QAbstractSpinBox::editingFinished, [this] { commitIfChanged(); });
    }

    void apply(const ui::Control& c, double scale) override {
        const QSignalBlocker block(spin_);
        spin_->setDecimals(c.precision);
        spin_->setRange(c.minValue, c.maxValue);
        spin_->setSingleStep(c.increment);
        spin_->setValue(c.value);
        shown_ = spin_->value();
        spin_->setFont(panelFont(c.font, scale));
        spin_->setGeometry(scaledRect(c.rect, scale));
        spin_->setReadOnly(isIndicator(c));
        spin_->setButtonSymbols(isIndicator(c) ? QAbstractSpinBox::NoButtons
                                               : QAbstractSpinBox::UpDownArrows);
        applyInputState(*spin_, c, Qt::WheelFocus);
        label_.apply(c, scale);
    }

private:
    // Enter followed by a focus-out is one change: only a value that differs from the one
    // shown last commits, and it is the shown value before the callback runs, so that a popup
    // that takes the focus away does not commit a second time.
    void commitIfChanged() {
        const double v = spin_->value();
        if (v == shown_) return;
        shown_ = v;
        ui::deliverInput(panel_, id_, v);
    }

    int panel_;
    int id_;
    PlacedLabel label_;
    SpinBox* spin_;
    double shown_ = 0;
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
        button_->setText(label_.placed() ? QString() : QString::fromStdString(c.label));
        button_->setFont(panelFont(c.font, scale));
        setTextColor(*button_, c.textColor);
        const QRect box = scaledRect(c.rect, scale);
        const char* kind = c.kind == ui::Kind::RadioButton ? "QRadioButton" : "QCheckBox";
        button_->setStyleSheet(QString("%1::indicator { width: %2px; height: %3px; }")
                                   .arg(kind)
                                   .arg(box.width())
                                   .arg(box.height()));
        if (label_.placed())
            button_->setGeometry(box);
        else
            button_->setGeometry(QRect(box.topLeft(), button_->sizeHint()));
        applyInputState(*button_, c, Qt::StrongFocus);
        label_.apply(c, scale);
    }

private:
    PlacedLabel label_;
    QAbstractButton* button_;
};

} // namespace

std::unique_ptr<ControlView> makeNumericView(const ui::Control& c, int panel, QWidget& parent) {
    return std::make_unique<NumericView>(c, panel, parent);
}

std::unique_ptr<ControlView> makeToggleView(const ui::Control& c, int panel, QWidget& parent) {
    return std::make_unique<ToggleView>(c, panel, parent);
}

} // namespace qtfront
