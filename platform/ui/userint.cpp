#include "platform/ui/userint.h"

#include "platform/ui/embedded.h"
#include "platform/ui/frontend.h"
#include "platform/util/paths.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <unistd.h>

namespace ui {

namespace {

struct Model {
    Frontend* frontend = nullptr;
    std::map<int, std::unique_ptr<Panel>> panels;
    int nextHandle = 1;
    bool quitRequested = false;
    int callbackDepth = 0;
};

Model& model() {
    static Model m;
    return m;
}

void clampToRange(Control& c) {
    if (c.kind == Kind::Numeric && c.maxValue >= c.minValue)
        c.value = std::clamp(c.value, c.minValue, c.maxValue);
}

bool bindCallbacks(Panel& p) {
    if (!p.callbackName.empty()) {
        const CallbackEntry* e = findCallback(p.callbackName);
        if (e == nullptr || e->panel == nullptr) return false;
        p.callback = e->panel;
    }
    for (auto& c : p.controls) {
        if (c.callbackName.empty()) continue;
        const CallbackEntry* e = findCallback(c.callbackName);
        if (e == nullptr || e->control == nullptr) return false;
        c.callback = e->control;
    }
    return true;
}

// Runs one callback; a quit asked for inside it ends the loop once the outermost one returns.
template <typename Call> void runCallback(Call call) {
    Model& m = model();
    ++m.callbackDepth;
    call();
    --m.callbackDepth;
    if (m.callbackDepth == 0 && m.quitRequested && m.frontend != nullptr) m.frontend->quit();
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

void deliverControlEvent(int panel, int control, int event, int eventData1, int eventData2) {
    Panel* p = panelByHandle(panel);
    Control* c = p ? p->find(control) : nullptr;
    if (c == nullptr || c->callback == nullptr) return;
    const CtrlCallbackPtr cb = c->callback;
    runCallback([&] { cb(panel, control, event, nullptr, eventData1, eventData2); });
}

void deliverPanelEvent(int panel, int event, int eventData1, int eventData2) {
    Panel* p = panelByHandle(panel);
    if (p == nullptr || p->callback == nullptr) return;
    const PanelCallbackPtr cb = p->callback;
    runCallback([&] { cb(panel, event, nullptr, eventData1, eventData2); });
}

void deliverTick(int panel, int timerControl) {
    Panel* p = panelByHandle(panel);
    Control* c = p ? p->find(timerControl) : nullptr;
    if (c == nullptr || c->kind != Kind::Timer || !c->enabled || c->tickRunning) return;
    c->tickRunning = true;
    const CtrlCallbackPtr cb = c->callback;
    if (cb != nullptr)
        runCallback([&] { cb(panel, timerControl, EVENT_TIMER_TICK, nullptr, 0, 0); });
    // The callback may have discarded the panel.
    if (Panel* q = panelByHandle(panel))
        if (Control* t = q->find(timerControl)) t->tickRunning = false;
}

void resetModel() {
    Model& m = model();
    m.panels.clear();
    m.nextHandle = 1;
    m.quitRequested = false;
    m.callbackDepth = 0;
}

} // namespace ui

using ui::Control;
using ui::Kind;
using ui::Panel;

namespace {

Control* control(int panel, int id) {
    Panel* p = ui::panelByHandle(panel);
    return p ? p->find(id) : nullptr;
}

int changed(int panel, Control& c) {
    if (ui::Frontend* fe = ui::frontend()) fe->controlChanged(*ui::panelByHandle(panel), c);
    return 0;
}

int setNumber(int panel, int id, double value) {
    Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    switch (c->kind) {
    case Kind::Numeric:
        c->value = value;
        break;
    case Kind::CheckBox:
    case Kind::RadioButton:
        c->value = value != 0 ? 1 : 0;
        break;
    default:
        return UIE_BAD_TYPE;
    }
    ui::clampToRange(*c);
    return changed(panel, *c);
}

template <typename T> int getNumber(int panel, int id, T* value) {
    const Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    if (c->kind != Kind::Numeric && c->kind != Kind::CheckBox && c->kind != Kind::RadioButton)
        return UIE_BAD_TYPE;
    *value = static_cast<T>(c->value);
    return 0;
}

int panelChanged(Panel& p) {
    if (ui::Frontend* fe = ui::frontend()) fe->panelChanged(p);
    return 0;
}

} // namespace

int InitCVIRTEEx(int, char*[], int) {
    return ui::frontend() != nullptr ? 1 : 0;
}

int SetSystemAttribute(int, int) {
    return 0;
}

int LoadPanel(int, const char* file, int panelNumber) {
    ui::Model& m = ui::model();
    if (m.frontend == nullptr) return UIE_NO_FRONTEND;
    const std::string_view text = ui::embeddedFile(file);
    auto p = std::make_unique<Panel>();
    std::string error;
    if (text.empty() || !ui::parsePanelDescription(std::string(text), panelNumber, *p, error))
        return UIE_LOAD_FAILED;
    if (!ui::bindCallbacks(*p)) return UIE_UNKNOWN_CALLBACK;
    for (auto& c : p->controls) ui::clampToRange(c);
    p->handle = m.nextHandle++;
    Panel& ref = *p;
    m.panels[ref.handle] = std::move(p);
    m.frontend->panelLoaded(ref);
    return ref.handle;
}

int DisplayPanel(int panel) {
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    p->displayed = true;
    ui::frontend()->panelDisplayed(*p);
    return 0;
}

int DiscardPanel(int panel) {
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    ui::frontend()->panelDiscarded(*p);
    ui::model().panels.erase(panel);
    return 0;
}

int RunUserInterface() {
    ui::Model& m = ui::model();
    if (m.frontend == nullptr) return UIE_NO_FRONTEND;
    m.quitRequested = false;
    m.frontend->runEventLoop();
    return 0;
}

int QuitUserInterface(int) {
    ui::Model& m = ui::model();
    m.quitRequested = true;
    if (m.callbackDepth == 0 && m.frontend != nullptr) m.frontend->quit();
    return 0;
}

int SetCtrlVal(int panel, int id, const char* text) {
    Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    if (c->kind != Kind::TextMessage) return UIE_BAD_TYPE;
    c->text = text;
    return changed(panel, *c);
}

int SetCtrlVal(int panel, int id, int value) {
    return setNumber(panel, id, value);
}
int SetCtrlVal(int panel, int id, double value) {
    return setNumber(panel, id, value);
}
int GetCtrlVal(int panel, int id, int* value) {
    return getNumber(panel, id, value);
}
int GetCtrlVal(int panel, int id, float* value) {
    return getNumber(panel, id, value);
}
int GetCtrlVal(int panel, int id, double* value) {
    return getNumber(panel, id, value);
}

int SetCtrlAttribute(int panel, int id, int attribute, int value) {
    Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    switch (attribute) {
    case ATTR_DIMMED:
        c->dimmed = value != 0;
        break;
    case ATTR_TEXT_COLOR:
        c->textColor = value;
        break;
    case ATTR_CMD_BUTTON_COLOR:
        c->color = value;
        break;
    case ATTR_CTRL_MODE:
        c->ctrlMode = value;
        break;
    case ATTR_VISIBLE:
        c->visible = value != 0;
        break;
    case ATTR_PRECISION:
        c->precision = value;
        break;
    case ATTR_ENABLED:
        if (c->kind != Kind::Timer) return UIE_BAD_ATTRIBUTE;
        c->enabled = value != 0;
        break;
    case ATTR_IGNORED_700:
        return 0;
    default:
        return SetCtrlAttribute(panel, id, attribute, static_cast<double>(value));
    }
    return changed(panel, *c);
}

int SetCtrlAttribute(int panel, int id, int attribute, double value) {
    Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    switch (attribute) {
    case ATTR_MIN_VALUE:
        c->minValue = value;
        break;
    case ATTR_MAX_VALUE:
        c->maxValue = value;
        break;
    case ATTR_INCR_VALUE:
        c->increment = value;
        break;
    case ATTR_INTERVAL:
        c->interval = value;
        break;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    ui::clampToRange(*c);
    return changed(panel, *c);
}

int SetCtrlAttribute(int panel, int id, int attribute, const char* value) {
    Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    if (attribute != ATTR_LABEL_TEXT) return UIE_BAD_ATTRIBUTE;
    c->label = value;
    return changed(panel, *c);
}

int GetCtrlAttribute(int panel, int id, int attribute, int* value) {
    const Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    switch (attribute) {
    case ATTR_DIMMED:
        *value = c->dimmed;
        break;
    case ATTR_TEXT_COLOR:
        *value = c->textColor;
        break;
    case ATTR_CMD_BUTTON_COLOR:
        *value = c->color;
        break;
    case ATTR_CTRL_MODE:
        *value = c->ctrlMode;
        break;
    case ATTR_VISIBLE:
        *value = c->visible;
        break;
    case ATTR_PRECISION:
        *value = c->precision;
        break;
    case ATTR_ENABLED:
        *value = c->enabled;
        break;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    return 0;
}

int GetCtrlAttribute(int panel, int id, int attribute, double* value) {
    const Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    switch (attribute) {
    case ATTR_MIN_VALUE:
        *value = c->minValue;
        break;
    case ATTR_MAX_VALUE:
        *value = c->maxValue;
        break;
    case ATTR_INCR_VALUE:
        *value = c->increment;
        break;
    case ATTR_INTERVAL:
        *value = c->interval;
        break;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    return 0;
}

int SetPanelAttribute(int panel, int attribute, int value) {
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    switch (attribute) {
    case ATTR_TOP:
        p->rect.top = value;
        break;
    case ATTR_LEFT:
        p->rect.left = value;
        break;
    case ATTR_HEIGHT:
        p->rect.height = value;
        break;
    case ATTR_WIDTH:
        p->rect.width = value;
        break;
    case ATTR_BACKCOLOR:
        p->color = value;
        break;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    return panelChanged(*p);
}

int SetPanelAttribute(int panel, int attribute, const char* value) {
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    if (attribute != ATTR_TITLE) return UIE_BAD_ATTRIBUTE;
    p->title = value;
    return panelChanged(*p);
}

int GetPanelAttribute(int panel, int attribute, int* value) {
    const Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    switch (attribute) {
    case ATTR_TOP:
        *value = p->rect.top;
        break;
    case ATTR_LEFT:
        *value = p->rect.left;
        break;
    case ATTR_HEIGHT:
        *value = p->rect.height;
        break;
    case ATTR_WIDTH:
        *value = p->rect.width;
        break;
    case ATTR_BACKCOLOR:
        *value = p->color;
        break;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
    return 0;
}

int DisplayImageFile(int panel, int id, const char* path) {
    Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    if (c->kind != Kind::Picture) return UIE_BAD_TYPE;
    if (access(paths::toHost(path).c_str(), R_OK) != 0) return UIE_LOAD_FAILED;
    c->image = path;
    return changed(panel, *c);
}

int MessagePopup(const char* title, const char* message) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    fe->messagePopup(title, message);
    return 0;
}

int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec,
                    const char* fileTypeList, const char* title, int buttonLabel,
                    int restrictDirectory, int restrictExtension, int allowCancel,
                    int allowMakeDirectory, char* pathName) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    const ui::FileDialogRequest request{defaultDirectory,
                                        defaultFileSpec,
                                        fileTypeList,
                                        title,
                                        buttonLabel,
                                        restrictDirectory != 0,
                                        restrictExtension != 0,
                                        allowCancel != 0,
                                        allowMakeDirectory != 0};
    std::string chosen;
    const int result = fe->fileSelectPopup(request, chosen);
    if (result <= 0) return result;
    // The caller's buffer holds 260 bytes; a longer path is a failure, not a cut one.
    if (chosen.size() > 259) return UIE_BAD_PATH;
    std::memcpy(pathName, chosen.c_str(), chosen.size() + 1);
    return result;
}

int SetActiveCtrl(int panel, int id) {
    Control* c = control(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    if (ui::Frontend* fe = ui::frontend()) fe->focusControl(*ui::panelByHandle(panel), *c);
    return 0;
}

int GetScreenSize(int* height, int* width) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    fe->screenSize(*height, *width);
    return 0;
}
