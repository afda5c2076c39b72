#include "platform/util/paths.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace paths {

namespace {

std::string g_resourceDir;

std::string slashes(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    return path;
}

bool isDriveC(const std::string& path) {
    return path.size() >= 3 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':' &&
           (path[2] == '\\' || path[2] == '/');
}

std::string xdgHome(const Env& env, const char* variable, const char* fallback) {
    const std::optional<std::string> value = env(variable);
    if (value && !value->empty() && value->front() == '/') return *value;
    return home(env) + fallback;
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
    return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "";
}

std::string dataHome(const Env& env) {
    return xdgHome(env, "XDG_DATA_HOME", "/.local/share");
}
std::string configHome(const Env& env) {
    return xdgHome(env, "XDG_CONFIG_HOME", "/.config");
}
std::string dataHome() {
    return dataHome(processEnv);
}
std::string configHome() {
    return configHome(processEnv);
}

void setResourceDir(const std::string& dir) {
    g_resourceDir = dir;
}

std::string resourceDir() {
    if (!g_resourceDir.empty()) return g_resourceDir;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(".") : exe.parent_path().string();
}

std::string toHost(const std::string& path) {
    if (isDriveC(path)) return dataHome() + "/qv538-monitor/drive_c/" + slashes(path.substr(3));
    if (!path.empty() && path.front() == '/') return path;
    return resourceDir() + "/" + slashes(path);
}

} // namespace paths
