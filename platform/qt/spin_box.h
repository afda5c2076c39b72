// The numeric's spin box: it keeps whatever the operator types until a commit, and its arrows
// grow with the panel.
#pragma once

#include <QDoubleSpinBox>

#include <functional>

namespace qtfront {

class SpinBox : public QDoubleSpinBox {
public:
    explicit SpinBox(QWidget* parent);

    // Enter, and a focus-out after the text was edited; then an arrow, key or wheel step.
    std::function<void()> onCommit;
    std::function<void()> onStep;

    // The panel's scale, for the arrows.
    void setScale(double scale);
    double scale() const { return scale_; }

    // The panel's font, made smaller where the longest value of the range would not fit beside
    // the arrows: a limit the operator cannot read whole is misread. Set after the range, the
    // scale and the geometry.
    void setFittingFont(const QFont& font);

    // Shows a value at the decimals set; the text then counts as not edited.
    void show(double value);
    bool edited() const { return text() != shown_; }

    QValidator::State validate(QString& text, int& pos) const override;
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int editFieldWidth() const;

    double scale_ = 1.0;
    QString shown_;
};

} // namespace qtfront
