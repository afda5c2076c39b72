// The yardstick for the monitor's start-up time, memory and CPU share: a bare Qt window of the
// panel's size with a 0.1 s timer that does nothing.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    window.setGeometry(10, 28, 512, 512);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(100);
    window.show();
    return QApplication::exec();
}
