// The timer control: a QTimer that runs while the model's timer is enabled.
#include "platform/qt/control_view.h"

#include "platform/ui/frontend.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qtfront {

namespace {

class TimerView : public ControlView {
public:
    TimerView(const ui::Control& c, int panel, QWidget& parent) : timer_(new QTimer(&parent)) {
        timer_->setObjectName(QString::fromStdString(c.constant));
        // The loop counts ticks to time the link, so the tick should not drift.
        timer_->setTimerType(Qt::PreciseTimer);
        const int id = c.id;
        QObject::connect(timer_, &QTimer::timeout, [panel, id] { ui::deliverTick(panel, id); });
    }

    void apply(const ui::Control& c, double) override {
        const int ms = std::max(0, static_cast<int>(std::lround(c.interval * 1000)));
        if (ms != timer_->interval()) timer_->setInterval(ms);
        if (!c.enabled)
            timer_->stop();
        else if (!timer_->isActive())
            timer_->start();
    }

private:
    QTimer* timer_;
};

} // namespace

std::unique_ptr<ControlView> makeTimerView(const ui::Control& c, int panel, QWidget& parent) {
    return std::make_unique<TimerView>(c, panel, parent);
}

} // namespace qtfront
