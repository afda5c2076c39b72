#include "platform/fmt/fmt_expand.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace {

// What the brackets after an item ask for: "w" a minimum width; "p" the pad character of an
// integer ("p0" fills with zeros) or the decimals of a value.
struct Modifiers {
    int width = 0;
    char pad = ' ';
    int precision = 6;
};

int digitsAt(const char*& p) {
    int n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) n = n * 10 + (*p++ - '0');
    return n;
}

// Reads "[...]" after an item, if there is one; false for anything it does not know.
bool readModifiers(const char*& p, char kind, Modifiers& m) {
    if (*p != '[') return true;
    for (++p; *p != ']';) {
        const char key = *p++;
        if (key == 'w') {
            m.width = digitsAt(p);
        } else if (key == 'p' && kind == 'f') {
            if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
            m.precision = digitsAt(p);
        } else if (key == 'p' && kind != 's' && *p != '\0' && *p != ']') {
            m.pad = *p++;
        } else {
            return false;
        }
    }
    ++p;
    return m.precision <= 20;
}

// Number texts never depend on the C library's locale.
std::string integerText(long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string fixedText(double v, int precision) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("*");
}

bool itemText(char kind, const Modifiers& m, const FmtSource& src, std::string& text) {
    const bool integer = kind == 'i' || kind == 'd';
    if (integer && std::holds_alternative<long long>(src))
        text = integerText(std::get<long long>(src));
    else if (kind == 'f' && std::holds_alternative<double>(src))
        text = fixedText(std::get<double>(src), m.precision);
    else if (kind == 'f' && std::holds_alternative<long long>(src))
        text = fixedText(static_cast<double>(std::get<long long>(src)), m.precision);
    else if (kind == 's' && std::holds_alternative<std::string>(src))
        text = std::get<std::string>(src);
    else
        return false;
    if (text.size() < static_cast<std::size_t>(m.width))
        text.insert(0, static_cast<std::size_t>(m.width) - text.size(), m.pad);
    return true;
}

bool isItem(char c) {
    return c == 'i' || c == 'd' || c == 'f' || c == 's';
}

// The pattern after "%s<": literal text and items that take the sources in order.
int expandPattern(const char* p, std::span<const FmtSource> sources, std::string& out) {
    std::size_t used = 0;
    while (*p != '\0') {
        if (p[0] == '%' && p[1] == '%') {
            out += '%';
            p += 2;
        } else if (p[0] == '%' && isItem(p[1])) {
            const char kind = p[1];
            p += 2;
            Modifiers m;
            std::string text;
            if (!readModifiers(p, kind, m) || used >= sources.size() ||
                !itemText(kind, m, sources[used], text))
                return -1;
            out += text;
            ++used;
        } else if (p[0] == '%' && p[1] != '\0') {
            return -1;
        } else {
            out += *p++;
        }
    }
    return static_cast<int>(used);
}

} // namespace

namespace fmt {

int expand(const char* format, std::span<const FmtSource> sources, std::string& out) {
    if (std::strcmp(format, "%s") == 0) {
        std::string text;
        if (sources.size() != 1 || !itemText('s', Modifiers{}, sources[0], text)) return -1;
        out += text;
        return 1;
    }
    if (std::strncmp(format, "%s<", 3) == 0) return expandPattern(format + 3, sources, out);
    return -1;
}

} // namespace fmt
