// The fakes that stand in for the outside of the system: a headless front end, a port whose
// meter side the caller scripts, a beep player and a registry. Made: fresh program state, every
// fake installed, the callback table set. Gone: all uninstalled.
#pragma once

#include "platform/headless/headless_frontend.h"
#include "platform/registry/registry_store.h"
#include "tests/support/fake_player.h"
#include "tests/support/fake_serial.h"

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

extern const char* const kDeviceKeyInterface0;
extern const char* const kDeviceKey;
extern const char* const kShellFolders;

// A data folder, and so a drive C:, of its own for every case: start-up reads the settings file
// from there and the close writes it. The state folder, where the file dialogs keep their last
// folder, and the home folder, the last place for a file that no dialog could ask about, lie
// below it. The environment is restored afterwards.
struct TempDataHome {
    std::string dir;
    std::pair<const char*, std::optional<std::string>> previous[3] = {
        {"XDG_DATA_HOME", {}}, {"XDG_STATE_HOME", {}}, {"HOME", {}}};

    TempDataHome();
    ~TempDataHome();
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;
};

struct FakeSystem {
    TempDataHome dataHome;
    headless::Frontend frontend;
    FakeSerial serial;
    FakePlayer player;
    registry::Store registryStore;
    std::vector<std::string> log; // shared by the front end and the port, in order
    std::ostringstream messages;  // what the registry would write to stderr

    FakeSystem();
    ~FakeSystem();
    FakeSystem(const FakeSystem&) = delete;
    FakeSystem& operator=(const FakeSystem&) = delete;

    // A meter port under the first device key.
    void publishPort(const std::string& name);
};

} // namespace testing_support
