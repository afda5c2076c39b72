// The real panel on the Qt front end, brought up as start-up does it, shown off screen. Events
// reach the widgets through the window, as the operator's would: hit-testing, focus and all.
#pragma once

#include "platform/qt/qt_frontend.h"
#include "platform/ui/panel_model.h"
#include "tests/support/fake_system.h"

#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gui_testing {

struct Event {
    int control; // 0 for the panel callback
    int event;
    int eventData1;
    bool operator==(const Event&) const = default;
};

class GuiTest : public ::testing::Test {
public:
    static std::vector<Event> events; // what the recording callbacks saw, in order

protected:
    qtfront::Frontend frontend;
    int panel = 0;
    testing_support::TempDataHome dataHome; // drive C: and the dialogs' last folder

    void SetUp() override;
    void TearDown() override;

    ui::Control& model(int id);
    QWidget& window();
    // The widget of a control, found by its constant.
    template <typename W = QWidget> W& widget(int id) {
        W* w = window().findChild<W*>(QString::fromStdString(model(id).constant));
        if (w == nullptr) throw std::runtime_error("no widget for " + model(id).constant);
        return *w;
    }

    // Replaces the bound callbacks with ones that record into `events`.
    void recordPanelEvents();
    void recordControlEvents(int id);

    // A click at a point of the window, or at the centre of a control's widget.
    void clickAt(QPoint inWindow, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = {});
    void click(int id, Qt::MouseButton button = Qt::LeftButton);
    void key(Qt::Key key, Qt::KeyboardModifiers mods = {});
};

} // namespace gui_testing
