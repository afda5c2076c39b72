/*
 * Brings up the real panel on the Qt front end. `SetUp` clears state and the model, installs the
 * front end and the callback table, and loads the panel. It then runs start-up's size steps, shows
 * the panel and processes events until the window is exposed. Tests drive the panel through
 * `QTest` on the window handle, so input passes through Qt's hit-testing and focus. The recording
 * callbacks replace the bound ones and append to the static `events`, which each `SetUp` clears.
 */
#include "tests/support/gui_fixture.h"

#include "link/port_check.h"
#include "panel/QV538_Monitor.h"
#include "panel/window_sizes.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "window/callback_table.h"
#include "window/startup.h"

#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include <stdexcept>

namespace gui_testing {

// Static because the callbacks are plain function pointers that cannot reach a fixture instance.
std::vector<Event> GuiTest::events;

namespace {

int recordControl(int, int control, int event, void*, int eventData1, int) {
    GuiTest::events.push_back({control, event, eventData1});
    return 0;
}

// Panel events are recorded with control 0.
int recordPanel(int, int event, void*, int eventData1, int) {
    GuiTest::events.push_back({0, event, eventData1});
    return 0;
}

} // namespace

void GuiTest::SetUp() {
    state::resetAll();
    ui::resetModel();
    ui::installFrontend(&frontend);
    installCallbackTable();
    events.clear();
    panel = LoadPanel(0, "QV538_Monitor.uir", MWIN);
    // An `ASSERT` failure returns from `SetUp` at once, so the later steps are skipped.
    ASSERT_GT(panel, 0);
    state::window.mWin = panel;
    // What the port check and Init_valueSET leave for the size callbacks.
    readScreenSize();
    Init_valueSET();
    dimSizeMAtStartup();
    ASSERT_EQ(DisplayPanel(panel), 0);
    // Lets the show take effect before exposure is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(window().windowHandle() != nullptr && window().windowHandle()->isExposed());
}

void GuiTest::TearDown() {
    // A test may have discarded the panel already; this check keeps it from being discarded twice.
    if (ui::panelByHandle(panel) != nullptr) DiscardPanel(panel);
    ui::resetModel();
    ui::installFrontend(nullptr);
}

ui::Control& GuiTest::model(int id) {
    ui::Control* c = ui::panelByHandle(panel)->find(id);
    if (c == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return *c;
}

QWidget& GuiTest::window() {
    QWidget* w = frontend.window(panel);
    if (w == nullptr) throw std::runtime_error("no window");
    return *w;
}

void GuiTest::recordPanelEvents() {
    ui::panelByHandle(panel)->callback = recordPanel;
}
void GuiTest::recordControlEvents(int id) {
    model(id).callback = recordControl;
}

void GuiTest::clickAt(QPoint inWindow, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(window().windowHandle(), button, mods, inWindow);
}

void GuiTest::click(int id, Qt::MouseButton button) {
    QWidget& w = widget(id);
    // The widget's centre, e.g. (19, 9) for a 40×20 rect, is mapped into window coordinates,
    // giving (29, 29) for a widget placed at (10, 20).
    clickAt(w.mapTo(&window(), w.rect().center()), button);
}

void GuiTest::key(Qt::Key k, Qt::KeyboardModifiers mods) {
    // The key goes to the window and reaches whichever widget holds focus.
    QTest::keyClick(window().windowHandle(), k, mods);
}

} // namespace gui_testing
