/*
 * Builds on `FakeSystem`, so each gtest case gets fresh fakes and program state. `loadPanel` makes
 * sure a port name is published, requires the USB port check to pass and loads the panel into
 * `state::window.mWin`. The lookups find the panel through that handle and throw when it or a
 * control is missing.
 */
#include "tests/support/system_fixture.h"

#include "link/port_check.h"
#include "panel/QV538_Monitor.h"
#include "platform/registry/registry.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/window_state.h"

#include <stdexcept>

namespace testing_support {

void SystemFixture::loadPanel() {
    // A port a test published beforehand is kept.
    if (!registryStore.get(REGKEY_HKLM, kDeviceKeyInterface0, "PortName")) publishPort("COM7");
    ASSERT_EQ(UsbPortCheck(), 0);
    state::window.mWin = LoadPanel(0, "QV538_Monitor.uir", MWIN);
    ASSERT_GT(state::window.mWin, 0);
}

const ui::Panel& SystemFixture::panel() const {
    const ui::Panel* p = ui::panelByHandle(state::window.mWin);
    if (p == nullptr) throw std::runtime_error("no panel loaded");
    return *p;
}

const ui::Control& SystemFixture::control(int id) const {
    const ui::Control* c = panel().find(id);
    // Throws rather than asserts, because gtest's `ASSERT` cannot return from a function that
    // returns a reference.
    if (c == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return *c;
}

} // namespace testing_support
