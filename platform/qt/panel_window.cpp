#include "platform/qt/panel_window.h"

#include "platform/qt/spin_box.h"
#include "platform/qt/view_helpers.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace qtfront {

namespace {

// Every modifier the operator can hold adds a bit, so that only the bare key reads as plain F9.
int f9Code(Qt::KeyboardModifiers m) {
    const std::pair<Qt::KeyboardModifier, int> bits[] = {
        {Qt::ShiftModifier, VAL_SHIFT_MODIFIER},       {Qt::ControlModifier, VAL_MENUKEY_MODIFIER},
        {Qt::AltModifier, VAL_ALT_MODIFIER},           {Qt::MetaModifier, VAL_META_MODIFIER},
        {Qt::GroupSwitchModifier, VAL_ALTGR_MODIFIER},
    };
    int code = VAL_F9_VKEY;
    for (const auto& [modifier, bit] : bits)
        if (m & modifier) code |= bit;
    return code;
}

bool isRightPress(const QEvent* e) {
    return (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
           static_cast<const QMouseEvent*>(e)->button() == Qt::RightButton;
}

} // namespace

PanelWindow::PanelWindow(const ui::Panel& panel)
    : handle_(panel.handle), designHeight_(std::max(1, panel.rect.height)) {
    setObjectName(QString::fromStdString(panel.constant));
    setAutoFillBackground(true);
    // The window starts with the focus itself, so that no control shows a focus frame until
    // the operator picks one; a click on the background takes it back (and commits an entry).
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    buildViews(panel);
    watchChildren();
    applyPanel(panel);
    for (const auto& c : panel.controls) applyControl(c);
}

PanelWindow::~PanelWindow() = default;

void PanelWindow::buildViews(const ui::Panel& panel) {
    // Children stack in creation order, so the views are made layer by layer.
    for (const int layer : {0, 1, 2, -1})
        for (const auto& c : panel.controls)
            if (stackingLayer(c.kind) == layer)
                if (auto view = makeView(c, handle_, *this)) views_[c.id] = std::move(view);
}

// Right clicks and keys first reach the child under the mouse or in focus.
void PanelWindow::watchChildren() {
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void PanelWindow::applyPanel(const ui::Panel& panel) {
    if (title_.changed(panel.title)) setWindowTitle(QString::fromStdString(panel.title));
    if (color_.changed(panel.color)) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, toQColor(panel.color));
        setPalette(pal);
    }
    // The operator picks the sizes with the selectors, not by dragging the border.
    const QSize size(std::max(1, panel.rect.width), std::max(1, panel.rect.height));
    if (minimumSize() != size || maximumSize() != size) setFixedSize(size);
    // Measured against where the window is, not where it was put: a size applied again brings a
    // window the operator has moved back to its place. A top-level's geometry is its client
    // area, as the panel's rectangle is.
    const QRect geometry(QPoint(panel.rect.left, panel.rect.top), size);
    if (this->geometry() != geometry) setGeometry(geometry);
    const double scale = std::max(1, panel.rect.height) / static_cast<double>(designHeight_);
    if (scale == scale_) return;
    scale_ = scale;
    for (const auto& c : panel.controls) applyControl(c);
}

void PanelWindow::applyControl(const ui::Control& c) {
    const auto it = views_.find(c.id);
    if (it != views_.end()) it->second->apply(c, scale_);
}

void PanelWindow::stopTimers() {
    for (QTimer* t : findChildren<QTimer*>()) t->stop();
}

// Neither the close box nor a signal takes the focus, so no focus-out has committed the text.
void PanelWindow::commitTypedInput() {
    for (SpinBox* s : findChildren<SpinBox*>()) s->commitTyped();
}

// Consumed where first seen, so that propagation to the parent does not deliver it twice.
bool PanelWindow::eventFilter(QObject*, QEvent* event) {
    if (isRightPress(event)) {
        ui::deliverPanelEvent(handle_, EVENT_RIGHT_CLICK);
        return true;
    }
    if (event->type() == QEvent::ContextMenu) return true; // the right click is the trigger's
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_F9) return false;
        ui::deliverPanelEvent(handle_, EVENT_KEYPRESS, f9Code(key->modifiers()));
        return true;
    }
    return false;
}

// Watched at the window too: Qt hands the focus to what a press lands on before any widget's
// filter sees it, and the focus leaving an entry commits its typed text. A right click is the
// trigger's alone, so it must not: the capture judges against the limit the entry holds, as at
// F9. (Installed again at a later show, the filter stays one.)
void PanelWindow::showEvent(QShowEvent* event) {
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
    QWidget::showEvent(event);
}

// The panel callback decides; the window goes only when the panel is discarded.
void PanelWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    ui::deliverPanelEvent(handle_, EVENT_CLOSE);
}

} // namespace qtfront
