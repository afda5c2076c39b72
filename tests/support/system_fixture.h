// The whole system on the fakes, for scenario tests. Every case starts from the program's start
// values.
#pragma once

#include "platform/ui/panel_model.h"
#include "tests/support/fake_system.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class SystemFixture : public ::testing::Test, protected FakeSystem {
protected:
    // Opens the fake port (COM7 unless a port was published) and reads the screen as start-up
    // does, then loads the panel; the event loop does not run.
    void loadPanel();

    const ui::Panel& panel() const;
    const ui::Control& control(int id) const;
    const std::string& text(int id) const { return control(id).text; }
    int textColor(int id) const { return control(id).textColor; }
    bool dimmed(int id) const { return control(id).dimmed; }
};

} // namespace testing_support
