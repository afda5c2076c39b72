// How the system's Windows-style paths land on this machine.
#pragma once

#include <string>

namespace paths {

// "C:\\A\\B" lands below $XDG_DATA_HOME/qv538-monitor/drive_c; a relative "icon\\x.bmp" below the
// resource folder; an absolute POSIX path stays. Backslashes become slashes.
std::string toHost(const std::string& path);

// The folder beside the executable that holds icon/ and wave/; tests set their own.
std::string resourceDir();
void setResourceDir(const std::string& dir);

// $XDG_DATA_HOME (default ~/.local/share) and $XDG_CONFIG_HOME (default ~/.config).
std::string dataHome();
std::string configHome();

} // namespace paths
