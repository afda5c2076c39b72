/*
 * Builds the store the system reads from the host: the meter bridge's tty under both CP210x keys,
 * the Documents folder, the spreadsheet launcher, then the user's override file. The override is
 * merged last, so its values replace those published before. Its problems are reported on
 * src.messages and never stop the build.
 */
#include "platform/registry/system_registry.h"

#include "platform/registry/known_keys.h"
#include "platform/registry/regedit4.h"
#include "platform/registry/registry.h"
#include "platform/registry/spreadsheet_provider.h"
#include "platform/util/regular_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <sstream>
#include <tuple>
#include <vector>

namespace registry {

namespace {

namespace fs = std::filesystem;

// The file's first word, lower-cased, or empty when the text holds none, so "ABCD\n" reads as
// "abcd".
std::string attribute(const fs::path& file) {
    std::string text;
    regular_file::readAll(file, text);
    std::string word;
    std::istringstream(text) >> word;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// The USB device a tty hangs off is the nearest folder above it that carries the USB ids.
bool isMeterBridge(const fs::path& tty, const fs::path& sysfs) {
    std::error_code ec;
    const fs::path device = fs::canonical(tty / "device", ec);
    if (ec) return false;
    // Walks up from the resolved device folder; the loop also ends at the root, where parent_path
    // gives the path itself.
    for (fs::path p = device; p != p.parent_path(); p = p.parent_path()) {
        if (p.string().rfind(sysfs.string(), 0) != 0) break; // left the sysfs tree
        if (fs::exists(p / "idVendor", ec) && fs::exists(p / "idProduct", ec)) {
            // The first folder with both id files decides; other ids there end the search with
            // false.
            return attribute(p / "idVendor") == "10c4" && attribute(p / "idProduct") == "ea60";
        }
    }
    return false;
}

// ttyUSB2 before ttyUSB10: the trailing number compares as a number.
bool nameOrder(const std::string& a, const std::string& b) {
    const auto split = [](const std::string& s) {
        // Example: "ttyUSB10" splits into ("ttyUSB", 2, "10") and "ttyUSB2" into ("ttyUSB", 1,
        // "2"), so the shorter number sorts first; equal lengths compare digit by digit.
        const size_t digits = s.find_last_not_of("0123456789") + 1;
        return std::make_tuple(s.substr(0, digits), s.size() - digits, s.substr(digits));
    };
    return split(a) < split(b);
}

std::optional<std::string> meterPort(const SystemSources& src) {
    std::error_code ec;
    const fs::path sysfs = fs::weakly_canonical(src.sysfsRoot, ec);
    std::vector<std::string> names;
    // A missing class/tty folder sets ec and ends the loop with no names instead of throwing.
    for (fs::directory_iterator it(sysfs / "class" / "tty", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (isMeterBridge(it->path(), sysfs)) names.push_back(it->path().filename().string());
    }
    if (names.empty()) return std::nullopt;
    // With several bridges the first tty in that order is used, named under devRoot.
    return src.devRoot + "/" + *std::min_element(names.begin(), names.end(), nameOrder);
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" or an absolute path, as xdg-user-dirs writes it.
std::optional<std::string> xdgDocuments(const std::string& configHome, const std::string& home) {
    std::string text;
    regular_file::readAll(configHome + "/user-dirs.dirs", text);
    std::istringstream in(text);
    std::optional<std::string> found;
    const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // Only lines starting exactly with the prefix and ending in a quote count; a later valid
        // line replaces an earlier one.
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') {
            continue;
        }
        std::string value;
        for (size_t i = prefix.size(); i + 1 < line.size(); ++i) {
            // A backslash takes the next character literally, except just before the closing
            // quote.
            if (line[i] == '\\' && i + 2 < line.size()) ++i;
            value += line[i];
        }
        // "$HOME/Documents" becomes home + "/Documents"; other values count only when absolute.
        if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
            found = home + value.substr(5);
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }
    }
    return found;
}

void publishDocuments(Store& store, const SystemSources& src, const std::string& configHome) {
    const std::string home = paths::home(src.env);
    const std::optional<std::string> xdg = xdgDocuments(configHome, home);
    if (xdg) {
        store.set(REGKEY_HKCU, kShellFoldersKey, kDocumentsValue, *xdg);
    } else if (!home.empty()) {
        store.set(REGKEY_HKCU, kShellFoldersKey, kDocumentsValue, home + "/Documents");
    }
}

// "4, 6" or, past a few, "4, 6, 9, 10, 11 and 1995 more": a file of random bytes must not
// flood the terminal.
std::string lineList(const std::vector<int>& lines) {
    constexpr std::size_t kShown = 5;
    std::string list;
    for (std::size_t i = 0; i < std::min(lines.size(), kShown); ++i)
        list += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    if (lines.size() > kShown) list += " and " + std::to_string(lines.size() - kShown) + " more";
    return list;
}

void mergeOverride(Store& store, const SystemSources& src, const std::string& configHome) {
    const fs::path file = fs::path(configHome) / "qv538-monitor" / "registry.reg";
    std::string text;
    if (!regular_file::readAll(file, text)) {
        // errno is taken at once, before any later call can overwrite it.
        const int error = errno;
        if (error == ENOENT) return; // the normal case
        *src.messages << "qv538-monitor: cannot read " << file.string() << ": "
                      << regular_file::errorText(error) << ", ignored\n";
        return;
    }
    const Regedit4 parsed = parseRegedit4(text);
    // Without the header the whole file is ignored, valid-looking lines too.
    if (!parsed.header) {
        *src.messages << "qv538-monitor: " << file.string()
                      << " does not start with REGEDIT4, ignored\n";
        return;
    }
    if (!parsed.skippedLines.empty()) {
        *src.messages << "qv538-monitor: " << file.string() << ": skipped damaged lines "
                      << lineList(parsed.skippedLines) << "\n";
    }
    // The file's values replace published ones key by key; published values it does not name stay.
    store.merge(parsed.values);
}

} // namespace

Store buildSystemStore(const SystemSources& src) {
    Store store;
    if (const std::optional<std::string> port = meterPort(src)) {
        for (const char* key : {kCp210xInterface0Key, kCp210xDeviceKey})
            store.set(REGKEY_HKLM, key, kPortNameValue, *port);
    }
    const std::string configHome = paths::configHome(src.env);
    publishDocuments(store, src, configHome);
    publishSpreadsheet(store, src.env, paths::resourceDir() + "/excel/");
    mergeOverride(store, src, configHome);
    return store;
}

} // namespace registry
