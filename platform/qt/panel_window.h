// The top-level window of one panel: its client area is the panel's rectangle, its children the
// control views; right clicks, F9 and closing anywhere on it go to the panel callback.
#pragma once

#include "platform/qt/control_view.h"
#include "platform/qt/view_helpers.h"
#include "platform/ui/panel_model.h"

#include <QWidget>

#include <map>
#include <memory>

namespace qtfront {

class PanelWindow : public QWidget {
public:
    explicit PanelWindow(const ui::Panel& panel);
    ~PanelWindow() override;

    // Title, colour, size and position; a new height rescales every control.
    void applyPanel(const ui::Panel& panel);
    void applyControl(const ui::Control& c);
    // No more ticks: the panel is going away.
    void stopTimers();
    // Every entry's typed text goes in as its commit: the panel is closing.
    void commitTypedInput();
    double scale() const { return scale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildViews(const ui::Panel& panel);
    void watchChildren();

    int handle_;
    int designHeight_;
    double scale_ = 1;
    Applied<std::string> title_;
    Applied<int> color_;
    std::map<int, std::unique_ptr<ControlView>> views_;
};

} // namespace qtfront
