#include "platform/qt/spin_box.h"

#include "platform/ui/typed_number.h"

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qtfront {

namespace {

// The style sizes a spin box's buttons and arrows by the DPI of the option's font metrics, so
// they are handed metrics at the screen's DPI times the panel's scale. The drawing asks for the
// buttons' rectangles again with the option already scaled, so the DPI comes from the widget:
// scaled twice, the buttons were drawn wider than the edit field leaves them, under its right end.
class ScaledArrowStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        const auto scaled = scaledOption(cc, opt, w);
        return QProxyStyle::subControlRect(cc, scaled ? &*scaled : opt, sc, w);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override {
        const auto scaled = scaledOption(cc, opt, w);
        QProxyStyle::drawComplexControl(cc, scaled ? &*scaled : opt, p, w);
    }

private:
    mutable QImage dpiDevice_{1, 1, QImage::Format_Mono};

    std::optional<QStyleOptionSpinBox>
    scaledOption(ComplexControl cc, const QStyleOptionComplex* opt, const QWidget* w) const {
        const auto* spin = dynamic_cast<const SpinBox*>(w);
        const auto* o = qstyleoption_cast<const QStyleOptionSpinBox*>(opt);
        if (cc != CC_SpinBox || spin == nullptr || o == nullptr) return std::nullopt;
        const double dpi = spin->fontMetrics().fontDpi() * spin->scale();
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        dpiDevice_.setDotsPerMeterX(dotsPerMeter);
        dpiDevice_.setDotsPerMeterY(dotsPerMeter);
        QStyleOptionSpinBox scaled(*o);
        scaled.fontMetrics = QFontMetrics(spin->font(), &dpiDevice_);
        return scaled;
    }
};

QStyle& scaledArrowStyle() {
    static auto* style = new ScaledArrowStyle; // lives as long as the program's widgets
    return *style;
}

bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

SpinBox::SpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setLocale(QLocale::c()); // a decimal point whatever the user's locale
    setStyle(&scaledArrowStyle());
    // Only the operator's own edits: a value shown by the program emits no textEdited.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

void SpinBox::setScale(double scale) {
    if (scale == scale_) return;
    scale_ = scale;
    update();
}

void SpinBox::setPanelFont(const QFont& font) {
    panelFont_ = font;
    fitFont();
}

void SpinBox::fitFont() {
    constexpr int kTextMargins = 4; // a line edit keeps 2 pixels each side of its text
    constexpr int kSmallest = 6;
    const int room = editFieldWidth() - kTextMargins;
    QFont f = panelFont_;
    while (QFontMetrics(f).horizontalAdvance(text()) > room && f.pixelSize() > kSmallest)
        f.setPixelSize(f.pixelSize() - 1);
    if (f != font()) setFont(f);
}

int SpinBox::editFieldWidth() const {
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    return style()
        ->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxEditField, this)
        .width();
}

void SpinBox::show(double value) {
    const QSignalBlocker block(this);
    held_ = value;
    typed_ = false;
    setValue(value);
    fitFont();
}

// Whatever the text reads once a key was typed, even the text shown: that may stand for a value
// held with more decimals.
std::optional<double> SpinBox::entered() const {
    return typed_ ? ui::typedNumber(text().toStdString()) : held_;
}

// Taken before it is handed on, so that a focus-out brought by the commit does not take it again.
void SpinBox::commit() {
    const std::optional<double> v = entered();
    typed_ = false;
    if (onCommit) onCommit(v);
}

// Every keystroke is kept: the range and the decimals are the model's business at the commit.
QValidator::State SpinBox::validate(QString& text, int& pos) const {
    const QValidator::State s = QDoubleSpinBox::validate(text, pos);
    return s == QValidator::Acceptable ? s : QValidator::Intermediate;
}

// The box's own step would read the text in its own way (a comma as a group separator) and
// would not step from a text that is no number.
void SpinBox::stepBy(int steps) {
    const auto bounded = [this](double v) { return std::clamp(v, minimum(), maximum()); };
    const double from = bounded(entered().value_or(held_));
    typed_ = false;
    if (onStep) onStep(bounded(from + steps * singleStep()));
    selectAll();
}

// A typed text is read only at the step, so it may step either way.
QAbstractSpinBox::StepEnabled SpinBox::stepEnabled() const {
    if (typed_ && !isReadOnly()) return StepUpEnabled | StepDownEnabled;
    return QDoubleSpinBox::stepEnabled();
}

// Enter is the operator's act, so it commits also when nothing was typed; Escape drops what was.
void SpinBox::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) return QDoubleSpinBox::keyPressEvent(event);
    if (isEnter(event)) {
        commit();
        selectAll();
    } else if (event->key() == Qt::Key_Escape && typed_) {
        show(held_);
        selectAll();
    } else {
        QDoubleSpinBox::keyPressEvent(event);
    }
}

void SpinBox::commitTyped() {
    if (typed_ && !isReadOnly()) commit();
}

void SpinBox::focusOutEvent(QFocusEvent* event) {
    commitTyped();
    QDoubleSpinBox::focusOutEvent(event);
}

} // namespace qtfront
