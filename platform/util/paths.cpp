/*
 * Maps the system's Windows-style paths to host paths and gives the XDG folders, read through an
 * Env so tests can supply the variables. toHost goes by the path's form: a C: path goes below
 * dataHome, an absolute POSIX path stays, anything else goes below the resource folder. That
 * folder is a test's choice when one is set, else the executable's, worked out once.
 */
#include "platform/util/paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace paths {

namespace {

std::string g_resourceDir;

void appendSlashed(std::string& out, std::string_view path) {
    // Only backslashes change: "icon\\x.bmp" becomes "icon/x.bmp".
    for (const char c : path) out += c == '\\' ? '/' : c;
}

std::string xdgHome(const Env& env, const char* variable, const char* fallback) {
    const std::optional<std::string> value = env(variable);
    // An unset, empty or relative value falls back: XDG_DATA_HOME="data" with home "/home/u" gives
    // "/home/u/.local/share".
    if (value && !value->empty() && value->front() == '/') return *value;
    return home(env) + fallback;
}

// The executable does not move while it runs: its resource folder is worked out once.
const std::string& installedResourceDir() {
    static const std::string dir = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // When /proc/self/exe cannot be read, the folder is taken from the working directory.
        const std::filesystem::path bin = ec ? std::filesystem::path(".") : exe.parent_path();
        return (bin / QV_RESOURCE_FROM_BIN).lexically_normal().string();
    }();
    return dir;
}

// The folder a test chose, else the executable's own; no copy, for the half-second picture path.
const std::string& currentResourceDir() {
    return g_resourceDir.empty() ? installedResourceDir() : g_resourceDir;
}

} // namespace

std::optional<std::string> processEnv(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::string home(const Env& env) {
    const std::optional<std::string> value = env("HOME");
    if (value && !value->empty()) return *value;
    // Without $HOME (a bare service environment) the account's own folder is the next best.
    const passwd* pw = getpwuid(getuid());
    // Empty when the account has no entry, and the XDG folders then fall back to paths from the
    // root, such as "/.local/share".
    return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "";
}

std::string dataHome(const Env& env) {
    return xdgHome(env, "XDG_DATA_HOME", "/.local/share");
}
std::string configHome(const Env& env) {
    return xdgHome(env, "XDG_CONFIG_HOME", "/.config");
}
std::string stateHome(const Env& env) {
    return xdgHome(env, "XDG_STATE_HOME", "/.local/state");
}
std::string dataHome() {
    return dataHome(processEnv);
}
std::string configHome() {
    return configHome(processEnv);
}
std::string stateHome() {
    return stateHome(processEnv);
}

void setResourceDir(const std::string& dir) {
    g_resourceDir = dir;
}

bool isDriveC(std::string_view path) {
    return path.size() >= 3 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

std::string resourceDir() {
    return currentResourceDir();
}

void toHost(std::string_view path, std::string& out) {
    // Cleared first, so the caller's buffer keeps its capacity but none of its old text.
    out.clear();
    if (isDriveC(path)) {
        out += dataHome();
        out += "/qv538-monitor/drive_c/";
        // substr(3) drops the "C:\": "C:\A\B" with a data home of /d gives
        // /d/qv538-monitor/drive_c/A/B.
        appendSlashed(out, path.substr(3));
    } else if (!path.empty() && path.front() == '/') {
        out += path;
    } else {
        out += currentResourceDir();
        out += '/';
        appendSlashed(out, path);
    }
}

std::string toHost(const std::string& path) {
    std::string out;
    toHost(path, out);
    return out;
}

} // namespace paths
