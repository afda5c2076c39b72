#include "platform/headless/headless_frontend.h"

#include "platform/ui/userint.h"

#include <algorithm>
#include <sys/stat.h>

namespace headless {

bool Frontend::tick() {
    if (quit_) return false;
    // Loops over a copy, because a timer callback may load or discard a panel, and that changes
    // panels_.
    for (const int handle : std::vector<int>(panels_)) {
        ui::Panel* p = ui::panelByHandle(handle);
        if (p == nullptr) continue;
        // Timer ids are gathered before any tick is delivered, so a tick that changes the panel's
        // controls does not disturb this loop.
        std::vector<int> timers;
        for (const auto& c : p->controls)
            if (c.kind == ui::Kind::Timer) timers.push_back(c.id);
        for (const int id : timers) ui::deliverTick(handle, id);
    }
    return !quit_;
}

int Frontend::ticks(int n) {
    int done = 0;
    // quit_ is checked before each tick: with ticks(5) and a quit during the second tick, the
    // result is 2.
    while (done < n && !quit_) {
        tick();
        ++done;
    }
    return done;
}

void Frontend::commit(int panel, int control) {
    ui::deliverControlEvent(panel, control, EVENT_COMMIT);
}
void Frontend::commit(int panel, int control, double value) {
    ui::deliverInput(panel, control, value);
}
void Frontend::rightClick(int panel) {
    ui::deliverPanelEvent(panel, EVENT_RIGHT_CLICK);
}
void Frontend::key(int panel, int keyCode) {
    ui::deliverPanelEvent(panel, EVENT_KEYPRESS, keyCode);
}
void Frontend::close(int panel) {
    ui::deliverPanelEvent(panel, EVENT_CLOSE);
}

void Frontend::panelLoaded(ui::Panel& panel) {
    panels_.push_back(panel.handle);
}

void Frontend::panelDiscarded(ui::Panel& panel) {
    panels_.erase(std::remove(panels_.begin(), panels_.end(), panel.handle), panels_.end());
}

void Frontend::controlChanged(ui::Panel&, ui::Control& control) {
    // Running state is tracked only while a log is set, so a log attached later starts as if no
    // timer were on.
    if (log == nullptr || control.kind != ui::Kind::Timer) return;
    // Only changes of the running state are logged, not every write of the same value.
    const bool wasOn = timersOn_.count(control.id) != 0;
    if (control.enabled == wasOn) return;
    if (control.enabled)
        timersOn_.insert(control.id);
    else
        timersOn_.erase(control.id);
    log->push_back(control.enabled ? "timer on" : "timer off");
}

void Frontend::runEventLoop() {
    // Cleared so that a quit from an earlier loop does not end this one. With no driver the loop
    // returns at once.
    quit_ = false;
    if (driver) driver(*this);
}

void Frontend::quit() {
    quit_ = true;
    if (log != nullptr) log->push_back("quit");
}

void Frontend::messagePopup(const std::string& title, const std::string& message) {
    popups.push_back({title, message});
    if (log != nullptr) log->push_back("popup " + title);
    if (onPopup) onPopup(popups.back());
}

int Frontend::fileSelectPopup(const ui::FileDialogRequest& request, std::string& path) {
    fileDialogs.push_back(request);
    if (log != nullptr) log->push_back("file dialog " + request.title);
    if (onFileDialog) onFileDialog(request);
    // Queued failures come before queued answers: with one of each, the first dialog fails and the
    // second gets the answer.
    if (!fileFailures.empty()) {
        const int failure = fileFailures.front();
        fileFailures.pop_front();
        return failure;
    }
    if (fileAnswers.empty()) return 0;
    const std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    // A nullopt answer cancels, as an empty queue does, and leaves path unchanged.
    if (!answer) return 0;
    path = *answer;
    struct stat st {};
    // 1 when something exists at the chosen path, else 2.
    return stat(path.c_str(), &st) == 0 ? 1 : 2;
}

void Frontend::focusControl(ui::Panel&, ui::Control& control) {
    focusedControl = control.id;
}

void Frontend::endModal() {
    if (log != nullptr) log->push_back("end modal");
}

void Frontend::screenSize(int& height, int& width) {
    height = screenHeight;
    width = screenWidth;
}

} // namespace headless
