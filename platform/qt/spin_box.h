// The numeric's spin box: it keeps whatever the operator types until a commit or Escape, reads it
// alike for Enter, focus-out, the close, arrows, Page keys and the wheel, and its arrows grow with
// the panel.
#pragma once

#include <QDoubleSpinBox>

#include <functional>
#include <optional>

namespace qtfront {

class SpinBox : public QDoubleSpinBox {
public:
    explicit SpinBox(QWidget* parent);

    // Enter, and a focus-out or the close after a key was typed: the typed text read as a number
    // (nothing when it is none), or the value held when nothing was typed.
    std::function<void(std::optional<double>)> onCommit;
    // An arrow, Page key or wheel step: the value stepped to, from the typed number or else the
    // value held, within the range.
    std::function<void(double)> onStep;

    // The panel's scale, for the arrows.
    void setScale(double scale);
    double scale() const { return scale_; }

    // The panel's font. A value too long for the field beside the arrows is shown in a smaller
    // one, so that it is read whole: a cut limit is a misread limit. Set after the geometry.
    void setPanelFont(const QFont& font);

    // Shows the value held at the decimals set; what was typed is dropped.
    void show(double value);
    // Commits what was typed, as a focus-out does; nothing when nothing was.
    void commitTyped();

    QValidator::State validate(QString& text, int& pos) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::optional<double> entered() const;
    void commit();
    void fitFont();
    int editFieldWidth() const;

    double scale_ = 1.0;
    double held_ = 0.0;
    bool typed_ = false; // a key was typed since the value held was shown
    QFont panelFont_;
};

} // namespace qtfront
