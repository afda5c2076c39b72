// The front end for tests: no window; popups are recorded, ticks are delivered one at a time.
#pragma once

#include "platform/ui/frontend.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace headless {

struct Popup {
    std::string title;
    std::string message;
};

class Frontend : public ui::Frontend {
public:
    // Runs inside RunUserInterface; the loop ends when it returns. Empty: the loop ends at once.
    std::function<void(Frontend&)> driver;
    // Runs while a popup is open, before it is answered.
    std::function<void(const Popup&)> onPopup;
    std::vector<Popup> popups;
    // Every file dialog asked for, in order.
    std::vector<ui::FileDialogRequest> fileDialogs;
    // The answers to the file dialogs, in order: a full path chooses it (1 when the file exists,
    // else 2), nullopt cancels. With none left a dialog is cancelled.
    std::deque<std::optional<std::string>> fileAnswers;
    // Failing results (negative codes) that the next dialogs give before any answer is used.
    std::deque<int> fileFailures;
    // Runs while a file dialog is open, before it is answered.
    std::function<void(const ui::FileDialogRequest&)> onFileDialog;
    // The control that SetActiveCtrl last focused; 0 before.
    int focusedControl = 0;
    // When set, "timer off", "timer on", "popup <title>", "file dialog <title>", "end modal" and
    // "quit" are appended as they happen.
    std::vector<std::string>* log = nullptr;
    int screenHeight = 1080;
    int screenWidth = 1920;

    // One tick to every timer of every loaded panel; false once the loop was told to quit.
    bool tick();
    // Up to n ticks, stopping when the loop is told to quit; the number delivered.
    int ticks(int n);
    bool quitRequested() const { return quit_; }

    void commit(int panel, int control);
    // The operator enters a value (a numeric's, or 0 or 1 for a box) and commits it.
    void commit(int panel, int control, double value);
    void rightClick(int panel);
    void key(int panel, int keyCode);
    void close(int panel);

    void panelLoaded(ui::Panel& panel) override;
    void panelDisplayed(ui::Panel&) override {}
    void panelDiscarded(ui::Panel& panel) override;
    void panelChanged(ui::Panel&) override {}
    void controlChanged(ui::Panel& panel, ui::Control& control) override;
    void runEventLoop() override;
    void quit() override;
    void messagePopup(const std::string& title, const std::string& message) override;
    void screenSize(int& height, int& width) override;
    int fileSelectPopup(const ui::FileDialogRequest& request, std::string& path) override;
    void focusControl(ui::Panel& panel, ui::Control& control) override;
    void endModal() override;

private:
    std::vector<int> panels_;
    std::set<int> timersOn_;
    bool quit_ = false;
};

} // namespace headless
