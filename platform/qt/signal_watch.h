// SIGTERM, SIGINT and SIGHUP reach the Qt event loop through the signal pipe and end the program
// as the system closing the window: no popup or dialog waits. Further close signals within 2 s of
// the first are that same close; one 2 s or more after it ends the program at once. A signal
// ignored at start stays ignored.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace qtfront {

class SignalWatch : public QObject {
public:
    // Installs the handlers; without a pipe the signals keep their actions.
    SignalWatch();

private:
    void noted();

    QSocketNotifier* notifier_ = nullptr;
    int readEnd_ = -1;
};

} // namespace qtfront
