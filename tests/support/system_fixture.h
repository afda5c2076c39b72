// The whole system on the headless front end, a fake port, a fake player and a registry the test
// fills. Every case starts from the program's start values.
#pragma once

#include "platform/headless/headless_frontend.h"
#include "platform/registry/registry_store.h"
#include "platform/ui/panel_model.h"
#include "tests/support/fake_player.h"
#include "tests/support/fake_serial.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

extern const char* const kDeviceKeyInterface0;
extern const char* const kDeviceKey;
extern const char* const kShellFolders;

class SystemFixture : public ::testing::Test {
protected:
    headless::Frontend frontend;
    FakeSerial serial;
    FakePlayer player;
    registry::Store registryStore;
    std::vector<std::string> log; // shared by the front end and the port, in order

    void SetUp() override;
    void TearDown() override;

    // A meter port under the first device key.
    void publishPort(const std::string& name);
    // Opens the fake port (COM7 unless a port was published) and reads the screen as start-up
    // does, then loads the panel; the event loop does not run.
    void loadPanel();

    const ui::Control& control(int id) const;
    const std::string& text(int id) const { return control(id).text; }
    int textColor(int id) const { return control(id).textColor; }
    bool dimmed(int id) const { return control(id).dimmed; }
    const ui::Panel& panel() const;
};

} // namespace testing_support
