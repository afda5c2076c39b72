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

    // The panel's font. A value too long for the field beside the arrows is shown in a smaller
    // one, so that it is read whole: a cut limit is a misread limit. Set after the geometry.
    void setPanelFont(const QFont& font);

    // Shows a value at the decimals set; the text then counts as not edited.
    void show(double value);
    bool edited() const { return text() != shown_; }

    QValidator::State validate(QString& text, int& pos) const override;
    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fitFont();
    int editFieldWidth() const;

    double scale_ = 1.0;
    QString shown_;
    QFont panelFont_;
};

} // namespace qtfront
