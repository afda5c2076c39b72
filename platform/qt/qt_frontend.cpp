#include "platform/qt/qt_frontend.h"

#include "platform/qt/file_dialog.h"
#include "platform/qt/panel_window.h"
#include "platform/qt/plain_wrap.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

#include <algorithm>

namespace qtfront {

Frontend::Frontend() {
    // Only the panel callback ends the loop, never the closing of a window or a message box.
    QApplication::setQuitOnLastWindowClosed(false);
}

// Windows discarded from inside one of their own events are still waiting for deletion.
Frontend::~Frontend() {
    windows_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

PanelWindow* Frontend::find(int panel) const {
    const auto it = windows_.find(panel);
    return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* Frontend::window(int panel) const {
    return find(panel);
}

QWidget* Frontend::shownWindow() const {
    for (const auto& [handle, w] : windows_)
        if (w->isVisible()) return w.get();
    return nullptr;
}

void Frontend::panelLoaded(ui::Panel& panel) {
    windows_[panel.handle] = std::make_unique<PanelWindow>(panel);
}

void Frontend::panelDisplayed(ui::Panel& panel) {
    if (PanelWindow* w = find(panel.handle)) {
        w->show();
        w->raise();
        w->activateWindow();
    }
}

// The discard may come from inside one of the window's own events: delete it later.
void Frontend::panelDiscarded(ui::Panel& panel) {
    const auto it = windows_.find(panel.handle);
    if (it == windows_.end()) return;
    PanelWindow* w = it->second.release();
    windows_.erase(it);
    w->stopTimers();
    w->hide();
    w->deleteLater();
}

void Frontend::panelChanged(ui::Panel& panel) {
    if (PanelWindow* w = find(panel.handle)) w->applyPanel(panel);
}

void Frontend::controlChanged(ui::Panel& panel, ui::Control& control) {
    if (PanelWindow* w = find(panel.handle)) w->applyControl(control);
}

// exec() forgets an exit() that came before it, so an early quit is remembered here.
void Frontend::runEventLoop() {
    if (!quitPending_) QApplication::exec();
    quitPending_ = false;
}

void Frontend::quit() {
    quitPending_ = true;
    QCoreApplication::exit(0);
}

namespace {

// A message box sizes itself to its text and button; a short text under a longer title would
// leave the window manager to cut the title. The title bar holds its buttons beside the title,
// about two text heights each. The box takes no minimum width of its own, so a spacer in its
// grid holds it open.
void widenForTitle(QMessageBox& box) {
    const QFontMetrics metrics(QApplication::font());
    const int width = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The width a box's label has for its text once the box is shown. The box lays itself out as
// wide as half the screen, at most 500 pixels, or as its title and button need; the label has what
// the box's margins and indent leave. Laid out here with the label empty, before the box is shown.
int labelTextWidth(QMessageBox& box, const QLabel& label) {
    const QString text = box.text();
    box.setText(QString());
    QLayout& layout = *box.layout();
    layout.activate();
    const int softLimit = std::min(500, box.screen()->availableGeometry().width() / 2);
    const QSize least = layout.totalMinimumSize();
    layout.setGeometry(
        QRect(QPoint(0, 0), QSize(std::max(softLimit, least.width()), least.height())));
    box.setText(text);
    return label.contentsRect().width() - 2 * label.margin();
}

// A path may have no blanks to wrap at, and a box wraps only where its text allows: a long path
// ran out of the box and was cut ("Could not write /media/..."). The text is wrapped here as plain
// text is, to the label's own width: every line then fits, and the box wraps none again. (Broken
// at a width of their own, wider than the label's, the lines of a path with blanks were wrapped
// once more, into ragged lines of a word or two.)
void breakLongLines(QMessageBox& box) {
    const auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    if (label == nullptr || box.layout() == nullptr) return;
    const int width = labelTextWidth(box, *label);
    box.setText(wrappedAsPlainText(box.text(), QFontMetricsF(label->font()), width));
}

} // namespace

// Start-up failures come before any window: then the box has no parent.
void Frontend::messagePopup(const std::string& title, const std::string& message) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title),
                    QString::fromStdString(message), QMessageBox::Ok, shownWindow());
    box.setTextFormat(Qt::PlainText);
    widenForTitle(box); // before the lines are broken to the width it gives
    breakLongLines(box);
    if (onPopup) QTimer::singleShot(0, &box, [this, &box] { onPopup(box); });
    box.exec();
}

int Frontend::fileSelectPopup(const ui::FileDialogRequest& request, std::string& path) {
    return runFileDialog(request, path, shownWindow(), onFileDialog);
}

// The widget of a control carries the control's constant as its name.
void Frontend::focusControl(ui::Panel& panel, ui::Control& control) {
    if (PanelWindow* w = find(panel.handle))
        if (auto* widget = w->findChild<QWidget*>(QString::fromStdString(control.constant)))
            widget->setFocus();
}

// Each nested exec() returns once the stack of callbacks unwinds to it.
void Frontend::endModal() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog != nullptr && dialog->isVisible())
            dialog->reject();
}

void Frontend::commitTypedInput(ui::Panel& panel) {
    if (PanelWindow* w = find(panel.handle)) w->commitTypedInput();
}

void Frontend::screenSize(int& height, int& width) {
    const QWidget* w = shownWindow();
    const QScreen* screen = w != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    const QRect r = screen != nullptr ? screen->geometry() : QRect();
    height = r.height();
    width = r.width();
}

} // namespace qtfront
