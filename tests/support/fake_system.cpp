/*
 * Sets up each case's surroundings. `TempDataHome` points `XDG_DATA_HOME`, `XDG_STATE_HOME` and
 * `HOME` into a fresh temporary folder and restores the earlier values when it goes. `FakeSystem`
 * clears program state and the UI model, joins the front end and the port to one log, and installs
 * every fake into its platform hook and the callback table. Members are built in declaration
 * order, so the data folder exists before the constructor body runs. The destructor uninstalls the
 * hooks again.
 */
#include "tests/support/fake_system.h"

#include "platform/media/player.h"
#include "platform/registry/registry.h"
#include "platform/rs232/serial_driver.h"
#include "platform/ui/frontend.h"
#include "state/state.h"
#include "tests/support/temp_dir.h"
#include "window/callback_table.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testing_support {

// Two device keys: one for interface 0 of the USB device and one for the device as a whole.
const char* const kDeviceKeyInterface0 =
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60&Mi_00\\0001_00\\Device Parameters";
const char* const kDeviceKey =
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001\\Device Parameters";
const char* const kShellFolders =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

TempDataHome::TempDataHome() {
    dir = makeTempDir("qv-data");
    // A variable that was unset stays empty, so the destructor unsets it rather than leaving the
    // test's value behind.
    for (auto& [name, old] : previous)
        if (const char* value = std::getenv(name)) old = value;
    setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // Only the home folder is created here; the state folder is just named.
    setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    std::filesystem::create_directory(dir + "/home");
    setenv("HOME", (dir + "/home").c_str(), 1);
}

TempDataHome::~TempDataHome() {
    for (const auto& [name, old] : previous) {
        if (old) {
            setenv(name, old->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::error_code ec;
    // The error-code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(dir, ec);
}

FakeSystem::FakeSystem() {
    // The reset comes before the installs, so nothing installed sees state left by an earlier
    // case.
    state::resetAll();
    ui::resetModel();
    // One vector for both sides keeps front-end and port events in the order they happened.
    frontend.log = &log;
    serial.log = &log;
    ui::installFrontend(&frontend);
    rs232::installDriver(&serial);
    media::installPlayer(&player);
    registry::install(&registryStore, &messages);
    installCallbackTable();
}

// An open fake port refers to the fake driver, so the ports close before the members go.
FakeSystem::~FakeSystem() {
    rs232::installDriver(nullptr);
    // The model is cleared while the front end is still installed.
    ui::resetModel();
    ui::installFrontend(nullptr);
    media::installPlayer(nullptr);
    registry::install(nullptr);
}

void FakeSystem::publishPort(const std::string& name) {
    // Publishes under the interface 0 key only, as the value "PortName".
    registryStore.set(REGKEY_HKLM, kDeviceKeyInterface0, "PortName", name);
}

} // namespace testing_support
