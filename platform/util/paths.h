// How the system's Windows-style paths land on this machine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace paths {

// "C:\\A\\B" lands below $XDG_DATA_HOME/qv538-monitor/drive_c; a relative "icon\\x.bmp" below the
// resource folder; an absolute POSIX path stays. Backslashes become slashes.
std::string toHost(const std::string& path);
// "C:\..." or "C:/...": a path on drive C:.
bool isDriveC(std::string_view path);
// The same into `out`, whose storage is reused: no allocation once it has grown, for the paths
// the timer opens again and again.
void toHost(std::string_view path, std::string& out);

// The folder that holds icon/, wave/, excel/ and the sound module: ../libexec/qv538-monitor from
// the executable's folder, in the build tree as installed; tests may set their own.
std::string resourceDir();
void setResourceDir(const std::string& dir);

// $XDG_DATA_HOME (default ~/.local/share), $XDG_CONFIG_HOME (default ~/.config) and
// $XDG_STATE_HOME (default ~/.local/state).
std::string dataHome();
std::string configHome();
std::string stateHome();

// One environment variable, or nothing when unset; the providers take one so tests can fake it.
using Env = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> processEnv(const std::string& name);

// The same folders read through `env`; a relative XDG value is ignored, as the XDG rules say.
std::string home(const Env& env);
std::string dataHome(const Env& env);
std::string configHome(const Env& env);
std::string stateHome(const Env& env);

} // namespace paths
