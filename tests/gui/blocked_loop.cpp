// The monitor's signal handling on an event loop that a callback holds up for good, as a file
// that never answers would: the test sends it signals and sees how it ends.
#include "platform/qt/signal_watch.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qtfront::SignalWatch watch;
    QTimer::singleShot(0, [] {
        std::puts("held up");
        std::fflush(stdout);
        // Standard input is a pipe that the test keeps open and never writes.
        char byte = 0;
        while (read(STDIN_FILENO, &byte, 1) != 0) {}
    });
    return QCoreApplication::exec();
}
