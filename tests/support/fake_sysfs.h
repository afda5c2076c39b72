// A USB serial port as the kernel lays it out in sysfs, below a test's own folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The tty's device link points at the port, whose interface and USB device folders sit above
// it; only the USB device carries the ids.
inline void addUsbTty(const std::filesystem::path& sysfs, const std::string& name,
                      const std::string& vendor, const std::string& product) {
    namespace fs = std::filesystem;
    const fs::path usb = sysfs / "devices" / "pci0000:00" / "usb1" / ("1-" + name);
    writeFile(usb / "idVendor", vendor + "\n");
    writeFile(usb / "idProduct", product + "\n");
    const fs::path port = usb / "1-1:1.0" / name;
    fs::create_directories(port);
    const fs::path tty = sysfs / "class" / "tty" / name;
    fs::create_directories(tty);
    fs::create_directory_symlink(fs::relative(port, tty), tty / "device");
}

} // namespace testing_support
