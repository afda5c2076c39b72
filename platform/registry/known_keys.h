// Keys that Windows and the bridge's driver fill and the system reads. Our providers publish
// under the same text, so that the two sides cannot drift apart.
#pragma once

namespace registry {

// Where the CP210x driver keeps the port name, under interface 0 and under the device itself.
inline constexpr const char* kCp210xInterface0Key =
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60&Mi_00\\0001_00\\Device Parameters\\";
inline constexpr const char* kCp210xDeviceKey =
    "SYSTEM\\CurrentControlSet\\Enum\\USB\\Vid_10c4&Pid_ea60\\0001\\Device Parameters\\";
inline constexpr const char* kPortNameValue = "PortName";

inline constexpr const char* kShellFoldersKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";
inline constexpr const char* kDocumentsValue = "Personal";

// The spreadsheet program's folder, with its closing separator.
inline constexpr const char* kExcelAppPathsKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe\\";
inline constexpr const char* kExcelPathValue = "Path";

} // namespace registry
