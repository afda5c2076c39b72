#include "platform/fmt/fmt.h"

#include <charconv>
#include <cstring>

namespace {

// Number texts never depend on the C library's locale.
std::string integerText(long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string fixedText(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("*");
}

bool appendItem(std::string& out, char kind, const FmtSource& src) {
    if (kind == 'i' && std::holds_alternative<long long>(src))
        out += integerText(std::get<long long>(src));
    else if (kind == 'f' && std::holds_alternative<double>(src))
        out += fixedText(std::get<double>(src));
    else if (kind == 'f' && std::holds_alternative<long long>(src))
        out += fixedText(static_cast<double>(std::get<long long>(src)));
    else if (kind == 's' && std::holds_alternative<std::string>(src))
        out += std::get<std::string>(src);
    else
        return false;
    return true;
}

// The pattern after "%s<": literal text and items; -1 when an item does not match its source.
int expand(const char* pattern, const std::vector<FmtSource>& sources, std::string& out) {
    std::size_t used = 0;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            continue;
        }
        if (used >= sources.size() || !appendItem(out, *p, sources[used])) return -1;
        ++used;
    }
    return static_cast<int>(used);
}

} // namespace

int FmtImpl(char* target, std::size_t size, const char* format,
            const std::vector<FmtSource>& sources) {
    if (size == 0) return -1;
    std::string out;
    int used = -1;
    if (std::strcmp(format, "%s") == 0) {
        if (sources.size() == 1 && appendItem(out, 's', sources[0])) used = 1;
    } else if (std::strncmp(format, "%s<", 3) == 0) {
        used = expand(format + 3, sources, out);
    }
    if (used < 0) return -1;
    const std::size_t n = std::min(out.size(), size - 1);
    std::memcpy(target, out.data(), n);
    target[n] = '\0';
    return used;
}
