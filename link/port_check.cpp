/*
 * Finds and opens the meter's serial port at start-up. It reads the documents folder, then the
 * port name from the first of two registry keys that yields one, takes a handle number from that
 * name and opens the port by its full name at 19200 baud. A missing name or a failed open shows
 * its popup and returns -1; success also records the screen size.
 */
#include "link/port_check.h"

#include "platform/fmt/fmt.h"
#include "platform/registry/known_keys.h"
#include "platform/registry/registry.h"
#include "platform/rs232/rs232.h"
#include "platform/ui/userint.h"
#include "platform/util/toolbox.h"
#include "state/link_state.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kRegBufferSize = 128;

bool readPortName(unsigned char (&name)[kRegBufferSize]) {
    unsigned size = 0;
    // The interface key is tried before the device key; the first successful read wins.
    for (const char* key : {registry::kCp210xInterface0Key, registry::kCp210xDeviceKey}) {
        if (RegReadString(REGKEY_HKLM, key, registry::kPortNameValue, name, kRegBufferSize,
                          &size) == 0)
            return true;
    }
    return false;
}

// The two characters after "COM": COM7 gives 7, COM12 12 and COM123 12. The number is only the
// handle of the open port, since the device is opened by its whole name.
int portNumber(const char* name) {
    char digits[3] = {0, 0, 0};
    const std::size_t length = std::strlen(name);
    // Copies at most two characters and only those present; with "COM" alone the string stays
    // empty and atoi gives 0.
    for (std::size_t i = 0; i < 2 && 3 + i < length; ++i) digits[i] = name[3 + i];
    return std::atoi(digits);
}

} // namespace

int UsbPortCheck() {
    auto& s = state::link;
    unsigned size = 0;
    // The result of this read is not looked at.
    RegReadString(REGKEY_HKCU, registry::kShellFoldersKey, registry::kDocumentsValue,
                  reinterpret_cast<unsigned char*>(s.Doc_Folder), kRegBufferSize, &size);

    unsigned char name[kRegBufferSize] = {};
    if (!readPortName(name)) {
        Fmt(s.ErrorMessage, "%s", "After installing the driver, please try again.\n");
        MessagePopup("Driver not installed", s.ErrorMessage);
        return -1;
    }
    const char* device = reinterpret_cast<const char*>(name);
    s.comport = portNumber(device);

    // The break on library errors is off only around the open, whose failure is reported by the
    // popup below.
    DisableBreakOnLibraryErrors();
    s.RS232Error = OpenComConfig(s.comport, device, 19200, 0, 8, 1, 2048, 512);
    EnableBreakOnLibraryErrors();
    if (s.RS232Error != 0) {
        DisplayRS232Error();
        return -1;
    }
    SetXMode(s.comport, 0);
    SetCTSMode(s.comport, 0);
    SetComTime(s.comport, 1.0);
    readScreenSize();
    return 0;
}

void readScreenSize() {
    auto& s = state::link;
    int width = 0;
    GetScreenSize(&s.mHeight, &width);
    // Example: a height of 1080 gives (1080 - 512) / 2 = 284.
    s.midAppSize = (s.mHeight - 512) / 2;
}

int DisplayRS232Error() {
    Fmt(state::link.ErrorMessage, "%s", "Check USB cable connection!");
    MessagePopup("Connect error", state::link.ErrorMessage);
    return 0;
}
