// The seam between the panel model and whatever shows it (Qt, or the headless test front end).
#pragma once

#include "platform/ui/panel_model.h"

#include <string>

namespace ui {

// What FileSelectPopup asks of the front end.
struct FileDialogRequest {
    std::string directory; // as the caller gave it; may name no folder (" ")
    std::string folder;    // where the dialog opens: `directory` resolved (see dialog_folder.h)
    std::string fileSpec;  // default file name or pattern, e.g. "R230216-0905-07.csv", "*.csv"
    std::string typeList;  // e.g. "*.csv"
    std::string title;
    int buttonLabel = 0; // VAL_SAVE_BUTTON, VAL_LOAD_BUTTON, ...
    bool restrictDirectory = false;
    bool restrictExtension = false;
    bool allowCancel = true;
    bool allowMakeDirectory = false;
};

class Frontend {
public:
    virtual ~Frontend() = default;

    virtual void panelLoaded(Panel& panel) = 0;
    virtual void panelDisplayed(Panel& panel) = 0;
    virtual void panelDiscarded(Panel& panel) = 0;
    virtual void panelChanged(Panel& panel) = 0; // title, size or position
    virtual void controlChanged(Panel& panel, Control& control) = 0;

    // Runs until quit() is called.
    virtual void runEventLoop() = 0;
    virtual void quit() = 0;

    virtual void messagePopup(const std::string& title, const std::string& message) = 0;
    // Runs the modal dialog; a FileSelectPopup result, with the chosen full path in `path`.
    virtual int fileSelectPopup(const FileDialogRequest& request, std::string& path) = 0;
    virtual void focusControl(Panel& panel, Control& control) = 0;
    virtual void screenSize(int& height, int& width) = 0;
    // Closes every open popup and file dialog as cancelled: the system is ending the program.
    virtual void endModal() = 0;
    // Text typed into a numeric of the panel and not yet committed goes in as the operator's
    // commit, as on Enter: the panel is about to close. A front end that keeps no typed text
    // has nothing to do.
    virtual void commitTypedInput(Panel&) {}
};

// The installed front end; null before install. The caller keeps ownership.
void installFrontend(Frontend* frontend);
Frontend* frontend();

// Panels that are loaded, by handle; null for an unknown handle.
Panel* panelByHandle(int handle);

// Event delivery from a front end: runs the bound callback and, once the outermost callback has
// returned, ends the event loop if QuitUserInterface was called meanwhile.
void deliverControlEvent(int panel, int control, int event, int eventData1 = 0, int eventData2 = 0);
// The operator's input: a numeric's new value, or 0 or 1 for a check box or radio button, goes
// into the model by the rule every write follows; the front end is told, then the commit is
// delivered. The one way operator input reaches a control's value.
void deliverInput(int panel, int control, double value);
// EVENT_CLOSE, from the window or from requestSystemClose, first has the front end commit the
// typed input, so that the close handler finds every entry as the operator left it.
void deliverPanelEvent(int panel, int event, int eventData1 = 0, int eventData2 = 0);
// One timer tick; dropped while the same timer's callback is still running or the timer is off.
void deliverTick(int panel, int timerControl);
// The system asks the program to end (a signal): the open popups and dialogs are ended, and
// every loaded panel gets EVENT_CLOSE, now or, when a callback is running, once the outermost
// one has returned. From here on no popup or dialog waits for an answer.
void requestSystemClose();
bool closingBySystem();

// Forgets every panel and the quit request (tests).
void resetModel();

} // namespace ui
