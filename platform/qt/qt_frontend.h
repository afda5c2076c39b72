// The Qt front end: one top-level window per panel, modal message boxes and file dialogs, the
// Qt event loop.
//
// Needs a QApplication that outlives it. Everything runs on the user-interface thread.
#pragma once

#include "platform/ui/frontend.h"

#include <functional>
#include <map>
#include <memory>

class QFileDialog;
class QMessageBox;
class QWidget;

namespace qtfront {

class PanelWindow;

class Frontend : public ui::Frontend {
public:
    Frontend();
    ~Frontend() override;

    // When set, called once each message box is open and modal; it has to close the box (a
    // test answers popups this way).
    std::function<void(QMessageBox&)> onPopup;
    // The same for each file dialog; it has to close the dialog.
    std::function<void(QFileDialog&)> onFileDialog;

    // The window of a loaded panel; null for an unknown handle.
    QWidget* window(int panel) const;

    void panelLoaded(ui::Panel& panel) override;
    void panelDisplayed(ui::Panel& panel) override;
    void panelDiscarded(ui::Panel& panel) override;
    void panelChanged(ui::Panel& panel) override;
    void controlChanged(ui::Panel& panel, ui::Control& control) override;
    void runEventLoop() override;
    void quit() override;
    void messagePopup(const std::string& title, const std::string& message) override;
    void screenSize(int& height, int& width) override;
    int fileSelectPopup(const ui::FileDialogRequest& request, std::string& path) override;
    void focusControl(ui::Panel& panel, ui::Control& control) override;
    void endModal() override;
    void commitTypedInput(ui::Panel& panel) override;

private:
    PanelWindow* find(int panel) const;
    QWidget* shownWindow() const;

    std::map<int, std::unique_ptr<PanelWindow>> windows_;
    bool quitPending_ = false;
};

} // namespace qtfront
