// SIGTERM, SIGINT and SIGHUP reach the Qt event loop through the signal pipe and end the program
// as the system closing the window: no popup or dialog waits, and a second signal ends it at once.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace qtfront {

class SignalWatch : public QObject {
public:
    // Installs the handlers; without a pipe the signals keep their default action.
    SignalWatch();

private:
    void noted();

    QSocketNotifier* notifier_ = nullptr;
    int readEnd_ = -1;
};

} // namespace qtfront
