#include "tests/support/system_fixture.h"

#include "link/port_check.h"
#include "platform/media/player.h"
#include "platform/registry/registry.h"
#include "platform/rs232/rs232.h"
#include "platform/ui/frontend.h"
#include "platform/ui/userint.h"
#include "state/state.h"
#include "window/QV538_Monitor.h"
#include "window/callback_table.h"

namespace testing_support {

const char* const kDeviceKeyInterface0 =
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60&Mi_00\\0001_00\\Device Parameters";
const char* const kDeviceKey =
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001\\Device Parameters";
const char* const kShellFolders =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

void SystemFixture::SetUp() {
    state::resetAll();
    ui::resetModel();
    frontend.log = &log;
    serial.log = &log;
    ui::installFrontend(&frontend);
    rs232::installDriver(&serial);
    media::installPlayer(&player);
    registry::install(&registryStore);
    installCallbackTable();
}

void SystemFixture::TearDown() {
    ui::resetModel();
    ui::installFrontend(nullptr);
    rs232::installDriver(nullptr);
    media::installPlayer(nullptr);
    registry::install(nullptr);
}

void SystemFixture::publishPort(const std::string& name) {
    registryStore.set(REGKEY_HKLM, kDeviceKeyInterface0, "PortName", name);
}

void SystemFixture::loadPanel() {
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
    if (c == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return *c;
}

} // namespace testing_support
