// The panel model's core: the loaded panels, event delivery, the end of the event loop, ticks.
#include "platform/ui/control_values.h"
#include "platform/ui/frontend.h"
#include "platform/ui/model_core.h"
#include "platform/ui/userint.h"

#include <map>
#include <vector>

namespace ui {

namespace {

struct Model {
    Frontend* frontend = nullptr;
    std::map<int, std::unique_ptr<Panel>> panels;
    int nextHandle = 1;
    bool quitRequested = false;
    int callbackDepth = 0;
    bool closingBySystem = false;
    bool closePending = false;
};

Model& model() {
    static Model m;
    return m;
}

bool deliverPendingClose();

// Runs one callback; a quit asked for inside it ends the loop once the outermost one returns,
// and so does a close that the system asked for meanwhile.
template <typename Call> void runCallback(Call call) {
    Model& m = model();
    ++m.callbackDepth;
    call();
    --m.callbackDepth;
    if (m.callbackDepth != 0 || deliverPendingClose()) return;
    if (m.quitRequested && m.frontend != nullptr) m.frontend->quit();
}

// True when the close went out; its own callback then ends the loop. A program that already
// ends on a road of its own (a lost link) takes that road. Handles first: the close may discard
// panels.
bool deliverPendingClose() {
    Model& m = model();
    if (!m.closePending || m.quitRequested) return false;
    m.closePending = false;
    std::vector<int> handles;
    for (const auto& [handle, panel] : m.panels) handles.push_back(handle);
    for (const int handle : handles) deliverPanelEvent(handle, EVENT_CLOSE);
    return true;
}

} // namespace

void installFrontend(Frontend* frontend) {
    model().frontend = frontend;
}
Frontend* frontend() {
    return model().frontend;
}

Panel* panelByHandle(int handle) {
    auto& panels = model().panels;
    const auto it = panels.find(handle);
    return it == panels.end() ? nullptr : it->second.get();
}

Control* findControl(int panel, int id) {
    Panel* p = panelByHandle(panel);
    return p ? p->find(id) : nullptr;
}

int addPanel(std::unique_ptr<Panel> panel) {
    Model& m = model();
    panel->handle = m.nextHandle++;
    const int handle = panel->handle;
    m.panels[handle] = std::move(panel);
    return handle;
}

void removePanel(int handle) {
    model().panels.erase(handle);
}

void beginEventLoop() {
    model().quitRequested = false;
}

void requestQuit() {
    Model& m = model();
    m.quitRequested = true;
    if (m.callbackDepth == 0 && m.frontend != nullptr) m.frontend->quit();
}

void deliverControlEvent(int panel, int control, int event, int eventData1, int eventData2) {
    Control* c = findControl(panel, control);
    if (c == nullptr || c->callback == nullptr) return;
    const CtrlCallbackPtr cb = c->callback;
    runCallback([&] { cb(panel, control, event, nullptr, eventData1, eventData2); });
}

void deliverInput(int panel, int control, double value) {
    Control* c = findControl(panel, control);
    if (c == nullptr || !writeNumber(*c, value, Writer::Operator)) return;
    if (Frontend* fe = frontend()) fe->controlChanged(*panelByHandle(panel), *c);
    deliverControlEvent(panel, control, EVENT_COMMIT);
}

void deliverPanelEvent(int panel, int event, int eventData1, int eventData2) {
    Panel* p = panelByHandle(panel);
    if (p == nullptr || p->callback == nullptr) return;
    const PanelCallbackPtr cb = p->callback;
    runCallback([&] {
        // The entries' callbacks run as part of the close, before its handler reads them.
        Frontend* fe = model().frontend;
        if (event == EVENT_CLOSE && fe != nullptr) fe->commitTypedInput(*p);
        cb(panel, event, nullptr, eventData1, eventData2);
    });
}

void deliverTick(int panel, int timerControl) {
    Control* c = findControl(panel, timerControl);
    if (c == nullptr || c->kind != Kind::Timer || !c->enabled || c->tickRunning) return;
    c->tickRunning = true;
    const CtrlCallbackPtr cb = c->callback;
    if (cb != nullptr)
        runCallback([&] { cb(panel, timerControl, EVENT_TIMER_TICK, nullptr, 0, 0); });
    // The callback may have discarded the panel.
    if (Control* t = findControl(panel, timerControl)) t->tickRunning = false;
}

void requestSystemClose() {
    Model& m = model();
    if (m.closingBySystem) return;
    m.closingBySystem = true;
    m.closePending = true;
    if (m.frontend != nullptr) m.frontend->endModal();
    if (m.callbackDepth == 0) deliverPendingClose();
}

bool closingBySystem() {
    return model().closingBySystem;
}

void resetModel() {
    Model& m = model();
    m.panels.clear();
    m.nextHandle = 1;
    m.quitRequested = false;
    m.callbackDepth = 0;
    m.closingBySystem = false;
    m.closePending = false;
}

} // namespace ui
