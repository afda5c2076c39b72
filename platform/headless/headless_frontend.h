// The front end for tests: no window; popups are recorded, ticks are delivered one at a time.
#pragma once

#include "platform/ui/frontend.h"

#include <functional>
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
    // When set, "timer off", "popup <title>" and "quit" are appended as they happen.
    std::vector<std::string>* log = nullptr;
    int screenHeight = 1080;
    int screenWidth = 1920;

    // One tick to every timer of every loaded panel; false once the loop was told to quit.
    bool tick();
    // Up to n ticks, stopping when the loop is told to quit; the number delivered.
    int ticks(int n);
    bool quitRequested() const { return quit_; }

    void commit(int panel, int control);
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

private:
    std::vector<int> panels_;
    bool quit_ = false;
};

} // namespace headless
