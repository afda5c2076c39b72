// The yardstick for the monitor's start-up time and memory: a bare Qt window of the panel's
// size with a 0.1 s timer, reporting its first paint the same way (QV_REPORT_SHOWN).
#include "platform/qt/shown_report.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { qtfront::reportShownOnce(); }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window;
    window.setWindowTitle("bare");
    window.setGeometry(10, 28, 512, 512);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(100);
    window.show();
    return QApplication::exec();
}
