// The yardstick for the monitor's start-up time, memory and CPU share: a bare Qt window of the
// panel's size with a 0.1 s timer that does nothing. With --labels the tick writes new texts
// into two large labels instead, the least a window that shows a live value and its peak does.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

QLabel* readout(QWidget& window, int pixelSize, const QRect& box) {
    auto* label = new QLabel(&window);
    QFont font("DejaVu Sans Condensed");
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(box);
    return label;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool labels = argc > 1 && std::strcmp(argv[1], "--labels") == 0;
    QWidget window;
    window.setWindowTitle("bare");
    window.setGeometry(10, 28, 512, 512);
    // The sizes of the live value and the peak readout at S.
    QLabel* value = labels ? readout(window, 66, QRect(23, 85, 218, 86)) : nullptr;
    QLabel* peak = labels ? readout(window, 52, QRect(69, 220, 172, 68)) : nullptr;
    int count = 1234;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (value == nullptr) return;
        count = count == 1299 ? 1234 : count + 1;
        const QString text = QString("%1.%2").arg(count / 10).arg(count % 10);
        value->setText(text);
        peak->setText(text);
    });
    tick.start(100);
    window.show();
    return QApplication::exec();
}
