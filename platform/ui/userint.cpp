// The run-time's user-interface calls: a thin layer over the panel model's core, the value
// rule and the attribute tables.
#include "platform/ui/userint.h"

#include "platform/ui/attributes.h"
#include "platform/ui/control_values.h"
#include "platform/ui/dialog_folder.h"
#include "platform/ui/embedded.h"
#include "platform/ui/frontend.h"
#include "platform/ui/model_core.h"
#include "platform/util/paths.h"
#include "platform/util/regular_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using ui::Control;
using ui::Kind;
using ui::Panel;

namespace {

// Resolves the stored callback names through the callback table. A panel name needs an entry with
// a panel callback, and a control name needs an entry with a control callback. The first miss
// fails the whole bind, and LoadPanel then drops the panel. An empty name leaves the callback
// null, so no events reach it.
bool bindCallbacks(Panel& p) {
    if (!p.callbackName.empty()) {
        const ui::CallbackEntry* e = ui::findCallback(p.callbackName);
        if (e == nullptr || e->panel == nullptr) return false;
        p.callback = e->panel;
    }
    for (auto& c : p.controls) {
        if (c.callbackName.empty()) continue;
        const ui::CallbackEntry* e = ui::findCallback(c.callbackName);
        if (e == nullptr || e->control == nullptr) return false;
        c.callback = e->control;
    }
    return true;
}

// The description's own position would put the larger sizes, which grow around the start
// position, off the screen; centred, every size fits a screen at least as wide as high. A
// screen smaller than the panel keeps its top-left corner, and so the title bar, on it.
void centreOnScreen(ui::Frontend& fe, Panel& p) {
    int height = 0;
    int width = 0;
    fe.screenSize(height, width);
    // The panel is centred and clamped at zero. On a 1080×1920 screen a 400×600 panel gets top 340
    // and left 660. A 1200-high panel would give −60, which becomes 0.
    p.rect.top = std::max(0, (height - p.rect.height) / 2);
    p.rect.left = std::max(0, (width - p.rect.width) / 2);
}

// A front end sees every successful change; a failed call changes nothing.
int changed(int panel, Control& c, int result = 0) {
    // The callers have already found the control, so the panel handle resolves here.
    if (result == 0)
        if (ui::Frontend* fe = ui::frontend()) fe->controlChanged(*ui::panelByHandle(panel), c);
    return result;
}

int changed(Panel& p, int result) {
    if (result == 0)
        if (ui::Frontend* fe = ui::frontend()) fe->panelChanged(p);
    return result;
}

int setNumber(int panel, int id, double value) {
    Control* c = ui::findControl(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    // The int overload arrives here as a double. When writeNumber refuses the value, the result is
    // UIE_BAD_TYPE and the front end hears nothing.
    return changed(panel, *c, ui::writeNumber(*c, value) ? 0 : UIE_BAD_TYPE);
}

template <typename T> int getNumber(int panel, int id, T* value) {
    const Control* c = ui::findControl(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    // Only these three kinds hold a number. For an int target the cast truncates, so 2.7 is
    // returned as 2.
    if (c->kind != Kind::Numeric && c->kind != Kind::CheckBox && c->kind != Kind::RadioButton)
        return UIE_BAD_TYPE;
    *value = static_cast<T>(c->value);
    return 0;
}

template <typename V> int setControlAttribute(int panel, int id, int attribute, const V& value) {
    Control* c = ui::findControl(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    return changed(panel, *c, ui::setAttribute(*c, attribute, value));
}

template <typename V> int getControlAttribute(int panel, int id, int attribute, V* value) {
    Control* c = ui::findControl(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    // A read, so the front end is not told.
    return ui::getAttribute(*c, attribute, *value);
}

template <typename V> int setPanelAttribute(int panel, int attribute, const V& value) {
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    return changed(*p, ui::setAttribute(*p, attribute, value));
}

// The warning picture is shown again every half second: the path's storage is kept. Only a plain
// file is an image: a FIFO in its place would hold the front end's read.
bool readable(const char* resourcePath) {
    static std::string host;
    paths::toHost(resourcePath, host);
    // The path is first turned into its host form, then must pass both tests: a plain file, and
    // readable by this process.
    return regular_file::refusalAt(host) == 0 && access(host.c_str(), R_OK) == 0;
}

} // namespace

int InitCVIRTEEx(int, char*[], int) {
    // Its arguments are ignored; the result only tells whether a front end was installed.
    return ui::frontend() != nullptr ? 1 : 0;
}

int SetSystemAttribute(int, int) {
    return 0;
}

int LoadPanel(int, const char* file, int panelNumber) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    const std::string_view text = ui::embeddedFile(file);
    auto p = std::make_unique<Panel>();
    std::string error;
    // An empty embedded text is taken as a failed load, without parsing.
    if (text.empty() || !ui::parsePanelDescription(std::string(text), panelNumber, *p, error))
        return UIE_LOAD_FAILED;
    if (!bindCallbacks(*p)) return UIE_UNKNOWN_CALLBACK;
    // Each control's stored value goes through the same write as SetCtrlVal, so the range rule
    // applies from the start; its result is not checked.
    for (auto& c : p->controls) ui::writeNumber(c, c.value);
    centreOnScreen(*fe, *p);
    // The reference is taken before the move, because `p` is empty afterwards, while the Panel it
    // owned stays where it is.
    Panel& ref = *p;
    ui::addPanel(std::move(p));
    // The front end is told only after addPanel, so the handle it sees is already set.
    fe->panelLoaded(ref);
    return ref.handle;
}

int DisplayPanel(int panel) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    // The flag is set before the front end shows the panel.
    p->displayed = true;
    fe->panelDisplayed(*p);
    return 0;
}

int DiscardPanel(int panel) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    // The front end sees the panel before removePanel destroys it; after that, any pointer to it
    // or its controls is stale.
    fe->panelDiscarded(*p);
    ui::removePanel(panel);
    return 0;
}

int RunUserInterface() {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    // Forgets a quit asked for before this loop, so the loop only ends on a quit asked for while
    // it runs. runEventLoop returns once the front end's quit is called.
    ui::beginEventLoop();
    fe->runEventLoop();
    return 0;
}

int QuitUserInterface(int) {
    // The code argument is ignored.
    ui::requestQuit();
    return 0;
}

int SetCtrlVal(int panel, int id, const char* text) {
    Control* c = ui::findControl(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    // Only a text message takes text; the text is copied before the front end is told.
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
    return setControlAttribute(panel, id, attribute, value);
}
int SetCtrlAttribute(int panel, int id, int attribute, double value) {
    return setControlAttribute(panel, id, attribute, value);
}
// An image that cannot be read leaves the one shown, as DisplayImageFile does.
int SetCtrlAttribute(int panel, int id, int attribute, const char* value) {
    // The control is checked first, so an unknown control gives UIE_BAD_CONTROL even with an
    // unreadable image. Only ATTR_IMAGE_FILE goes through the readability check.
    if (ui::findControl(panel, id) == nullptr) return UIE_BAD_CONTROL;
    if (attribute == ATTR_IMAGE_FILE && !readable(value)) return UIE_LOAD_FAILED;
    return setControlAttribute(panel, id, attribute, std::string(value));
}
int GetCtrlAttribute(int panel, int id, int attribute, int* value) {
    return getControlAttribute(panel, id, attribute, value);
}
int GetCtrlAttribute(int panel, int id, int attribute, double* value) {
    return getControlAttribute(panel, id, attribute, value);
}

int SetPanelAttribute(int panel, int attribute, int value) {
    return setPanelAttribute(panel, attribute, value);
}
int SetPanelAttribute(int panel, int attribute, const char* value) {
    return setPanelAttribute(panel, attribute, std::string(value));
}
int GetPanelAttribute(int panel, int attribute, int* value) {
    Panel* p = ui::panelByHandle(panel);
    if (p == nullptr) return UIE_BAD_PANEL;
    return ui::getAttribute(*p, attribute, *value);
}

int DisplayImageFile(int panel, int id, const char* path) {
    Control* c = ui::findControl(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    if (c->kind != Kind::Picture) return UIE_BAD_TYPE;
    if (!readable(path)) return UIE_LOAD_FAILED;
    // The path is stored as the caller gave it, not in its host form.
    c->image = path;
    return changed(panel, *c);
}

// While the system ends the program nobody answers: what the popup says goes to stderr, on
// one line.
int MessagePopup(const char* title, const char* message) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    // A front end is still required here, even though nothing is shown. For example, title "Error"
    // with message "disk\nfull\n" prints "Error: disk full".
    if (ui::closingBySystem()) {
        std::string line = std::string(title) + ": " + message;
        while (!line.empty() && line.back() == '\n') line.pop_back();
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::fprintf(stderr, "%s\n", line.c_str());
        return 0;
    }
    fe->messagePopup(title, message);
    return 0;
}

int SystemClosing() {
    return ui::closingBySystem() ? 1 : 0;
}

int FileSelectPopup(const char* defaultDirectory, const char* defaultFileSpec,
                    const char* fileTypeList, const char* title, int buttonLabel,
                    int restrictDirectory, int restrictExtension, int allowCancel,
                    int allowMakeDirectory, char* pathName) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    // Checked before the dialog, so none opens while the system ends the program.
    if (ui::closingBySystem()) return UIE_SYSTEM_CLOSING;
    const ui::FileDialogRequest request{defaultDirectory,
                                        ui::dialogFolder(defaultDirectory),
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
    // The system ended the dialog: whatever it returned was nobody's choice.
    if (ui::closingBySystem()) return UIE_SYSTEM_CLOSING;
    // A cancel (0) or a negative code from the front end is returned as it stands, and `pathName`
    // stays untouched.
    if (result <= 0) return result;
    // A longer path than the caller's buffer holds is a failure, not a cut one.
    if (chosen.size() >= MAX_PATHNAME_LEN) return UIE_BAD_PATH;
    std::memcpy(pathName, chosen.c_str(), chosen.size() + 1);
    // Only a path that was actually copied out is remembered for later dialogs.
    ui::rememberDialogChoice(chosen);
    return result;
}

std::vector<std::string> GetFileSelectFolders(const char* defaultDirectory) {
    return ui::fallbackFolders(defaultDirectory);
}

int SetActiveCtrl(int panel, int id) {
    Control* c = ui::findControl(panel, id);
    if (c == nullptr) return UIE_BAD_CONTROL;
    // Succeeds without a front end as well; only the focus move is skipped.
    if (ui::Frontend* fe = ui::frontend()) fe->focusControl(*ui::panelByHandle(panel), *c);
    return 0;
}

int GetScreenSize(int* height, int* width) {
    ui::Frontend* fe = ui::frontend();
    if (fe == nullptr) return UIE_NO_FRONTEND;
    fe->screenSize(*height, *width);
    return 0;
}
