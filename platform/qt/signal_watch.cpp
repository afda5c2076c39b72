#include "platform/qt/signal_watch.h"

#include "platform/ui/frontend.h"
#include "platform/util/close_signals.h"

#include <QSocketNotifier>

namespace qtfront {

SignalWatch::SignalWatch() : readEnd_(close_signals::install()) {
    if (readEnd_ < 0) return;
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalWatch::noted);
}

// The note may come from the loop of a popup that a callback opened: the model then holds the
// close until that callback has returned.
void SignalWatch::noted() {
    if (!close_signals::take(readEnd_)) return;
    notifier_->setEnabled(false);
    ui::requestSystemClose();
}

} // namespace qtfront
