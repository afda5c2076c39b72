/*
 * Reads a REGEDIT4 text into a Store. Lines yields trimmed logical lines, joining hex data
 * continued with backslashes. parseRegedit4 demands the header first, then tracks the current
 * section and passes every other line to parseValue. Quoted strings become strings and well-formed
 * dword or hex data becomes Binary; any other line is listed by number and skipped. A value set
 * twice keeps the later one, through Store::set.
 */
#include "platform/registry/regedit4.h"

#include "platform/registry/registry.h"

#include <optional>
#include <string>
#include <utility>

namespace registry {

namespace {

struct Section {
    int root;
    std::string key;
};

struct Entry {
    std::string name;
    Value value;
};

// An all-blank line gives an empty view; carriage returns are stripped too, so CRLF files read
// like LF ones.
std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (lowerAscii(s[i]) != lowerAscii(prefix[i])) return false;
    }
    return true;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && startsNoCase(a, b);
}

bool isHex(char c) {
    return (c >= '0' && c <= '9') || (lowerAscii(c) >= 'a' && lowerAscii(c) <= 'f');
}

// One to maxDigits hex digits: with 2, "0a" passes, while "" and "1ff" fail.
bool hexDigits(std::string_view s, size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return false;
    for (const char c : s) {
        if (!isHex(c)) return false;
    }
    return true;
}

// Besides the full names only HKCU and HKLM are known; case is ignored, so "hklm" works.
std::optional<int> rootOf(std::string_view name) {
    static constexpr std::pair<std::string_view, int> kRoots[] = {
        {"HKEY_CURRENT_USER", REGKEY_HKCU},  {"HKCU", REGKEY_HKCU},
        {"HKEY_LOCAL_MACHINE", REGKEY_HKLM}, {"HKLM", REGKEY_HKLM},
        {"HKEY_CLASSES_ROOT", REGKEY_HKCR},  {"HKEY_USERS", REGKEY_HKU}};
    for (const auto& [text, root] : kRoots) {
        if (equalsNoCase(name, text)) return root;
    }
    return std::nullopt;
}

// "[HKEY_LOCAL_MACHINE\\SYSTEM\\...]"; a key to delete ("[-...]") is not something we can honour.
std::optional<Section> parseSection(std::string_view line) {
    // Example: "[HKLM\\SOFTWARE\\X]" gives REGKEY_HKLM and key "SOFTWARE\\X", and "[HKLM]" an
    // empty key; "[-HKLM\\X]" fails, as "-HKLM" names no root.
    if (line.size() < 2 || line.back() != ']') return std::nullopt;
    const std::string_view inner = line.substr(1, line.size() - 2);
    const size_t slash = inner.find('\\');
    const std::optional<int> root = rootOf(inner.substr(0, slash));
    if (!root) return std::nullopt;
    return Section{*root,
                   slash == std::string_view::npos ? "" : std::string(inner.substr(slash + 1))};
}

// A quoted text at the start of `s` and what follows its closing quote. Inside, "\\" stands for a
// backslash and "\"" for a quote; any other backslash means the line was written by hand wrongly.
std::optional<std::pair<std::string, std::string_view>> quoted(std::string_view s) {
    if (s.empty() || s.front() != '"') return std::nullopt;
    std::string text;
    // Ends at the first unescaped quote; with none, the whole text fails rather than running to
    // the line's end.
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '"') return std::make_pair(std::move(text), s.substr(i + 1));
        if (s[i] == '\\') {
            if (i + 1 == s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return std::nullopt;
            ++i;
        }
        text += s[i];
    }
    return std::nullopt;
}

// "hex:0a,ff", "hex(2):41,00" or "dword:0000001": kept only as "not a string".
bool binaryData(std::string_view v) {
    // dword takes 1 to 8 hex digits; hex(n) needs n in hex before "):".
    if (startsNoCase(v, "dword:")) return hexDigits(v.substr(6), 8);
    if (startsNoCase(v, "hex(")) {
        const size_t close = v.find("):");
        if (close == std::string_view::npos || !hexDigits(v.substr(4, close - 4), 8)) return false;
        v = v.substr(close + 2);
    } else if (startsNoCase(v, "hex:")) {
        v = v.substr(4);
    } else {
        return false;
    }
    // Each comma-separated byte is 1 or 2 hex digits, blanks allowed around it. A trailing comma
    // and an empty "hex:" pass, since the loop ends once the rest is blank, but ",," fails on its
    // empty piece.
    while (!trim(v).empty()) {
        const size_t comma = v.find(',');
        if (!hexDigits(trim(v.substr(0, comma)), 2)) return false;
        if (comma == std::string_view::npos) break;
        v = v.substr(comma + 1);
    }
    return true;
}

std::optional<Entry> parseValue(std::string_view line) {
    Entry entry;
    std::string_view rest;
    // Only non-empty lines reach here; "@" is the key's default value, left with an empty name.
    if (line.front() == '@') {
        rest = line.substr(1);
    } else {
        auto name = quoted(line);
        if (!name) return std::nullopt;
        entry.name = std::move(name->first);
        rest = name->second;
    }
    rest = trim(rest);
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    rest = trim(rest.substr(1));
    if (auto text = quoted(rest)) {
        // Anything but blanks after the closing quote rejects the line.
        if (!trim(text->second).empty()) return std::nullopt;
        entry.value = std::move(text->first);
        return entry;
    }
    if (!binaryData(rest)) return std::nullopt;
    entry.value = Binary{};
    return entry;
}

bool isHeader(std::string_view line) {
    return line == "REGEDIT4" || line == "Windows Registry Editor Version 5.00";
}

class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}

    // The next logical line and the number of its first physical line; a hex value may go on
    // over lines that end in a backslash.
    bool next(std::string& line, int& number) {
        // pos_ passes the size only after the last physical line is taken, so text ending in "\n"
        // yields one last empty line, which the parser skips.
        if (pos_ > text_.size()) return false;
        number = number_ + 1;
        line = std::string(physical());
        // Only a line whose data after "=" starts with "hex" continues, so a string ending in a
        // backslash stays whole; the backslash is dropped and the next trimmed line appended.
        while (continues(line) && pos_ <= text_.size()) {
            line.pop_back();
            line += trim(physical());
        }
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int number_ = 0;

    std::string_view physical() {
        const size_t end = std::min(text_.find('\n', pos_), text_.size());
        const std::string_view line = trim(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        ++number_;
        return line;
    }
    static bool continues(const std::string& line) {
        const size_t equals = line.find('=');
        return !line.empty() && line.back() == '\\' && equals != std::string::npos &&
               startsNoCase(trim(std::string_view(line).substr(equals + 1)), "hex");
    }
};

} // namespace

Regedit4 parseRegedit4(std::string_view text) {
    Regedit4 result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Lines lines(text);
    std::string line;
    int number = 0;
    if (!lines.next(line, number) || !isHeader(line)) return result;
    result.header = true;

    std::optional<Section> section;
    while (lines.next(line, number)) {
        if (line.empty() || line.front() == ';') continue;
        std::optional<Entry> entry;
        // A "[" line is always a section line: one that fails is listed and clears the section, so
        // the values under it are listed too rather than landing in the earlier section.
        if (line.front() == '[') {
            section = parseSection(line);
            if (section) continue;
        } else if (section) {
            entry = parseValue(line);
        }
        if (!entry) {
            // For a joined value this is its first physical line, so it is listed once.
            result.skippedLines.push_back(number);
            continue;
        }
        result.values.set(section->root, section->key, entry->name, std::move(entry->value));
    }
    return result;
}

} // namespace registry
