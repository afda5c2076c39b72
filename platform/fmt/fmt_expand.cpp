#include "platform/fmt/fmt_expand.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// What the brackets after an item ask for: "w" a minimum width; "p" the pad character of an
// integer ("p0" fills with zeros) or the decimals of a value.
struct Modifiers {
    int width = 0;
    char pad = ' ';
    int precision = 6;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int digitsAt(const char*& p) {
    int n = 0;
    while (isDigit(*p)) n = n * 10 + (*p++ - '0');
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
            if (!isDigit(*p)) return false;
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

constexpr double kPowersOfTen[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};

// The digits of `v` rounded to `precision` decimals by way of one integer, as fast as a data file
// of 12000 values needs; false where that could round differently from the exact value: only
// below 1e9 is the scaling's error (under 1e-7) too small to cross a half that is 1e-6 away.
bool scaledFixedText(double v, int precision, char*& end) {
    if (precision > 6) return false;
    const double scaled = std::fabs(v) * kPowersOfTen[precision];
    if (!(scaled < 1e9)) return false;
    auto n = static_cast<unsigned long>(scaled); // not negative: truncation is the floor
    const double fraction = scaled - static_cast<double>(n);
    if (std::fabs(fraction - 0.5) < 1e-6) return false;
    if (fraction > 0.5) ++n;
    // The digits from the last, at least one before the point.
    char digits[16];
    int count = 0;
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0 || count <= precision);
    if (std::signbit(v)) *end++ = '-';
    while (count > precision) *end++ = digits[--count];
    if (precision == 0) return true;
    *end++ = '.';
    while (count > 0) *end++ = digits[--count];
    return true;
}

// Number texts never depend on the C library's locale. Made on the stack: a file of many rows
// asks the heap for nothing per item.
std::string_view fixedText(double v, int precision, char (&buf)[400]) {
    char* end = buf;
    if (scaledFixedText(v, precision, end)) return std::string_view(buf, end);
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    return r.ec == std::errc() ? std::string_view(buf, r.ptr) : std::string_view("*");
}

std::string_view integerText(long long v, char (&buf)[400]) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? std::string_view(buf, r.ptr) : std::string_view("*");
}

// Collects the text on the stack and hands it to `out` in pieces of up to 256 characters: a
// line of a data file costs one append, not one per character or item.
class Sink {
public:
    explicit Sink(std::string& out) : out_(out) {}
    ~Sink() { flush(); }
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    void put(char c) {
        if (n_ == sizeof buf_) flush();
        buf_[n_++] = c;
    }
    void put(std::string_view text) {
        if (text.size() > sizeof buf_ - n_) flush();
        if (text.size() > sizeof buf_) return void(out_ += text);
        std::size_t n = n_;
        for (const char c : text) buf_[n++] = c;
        n_ = n;
    }
    void pad(std::size_t count, char c) {
        for (; count > 0; --count) put(c);
    }

private:
    void flush() {
        out_.append(buf_, n_);
        n_ = 0;
    }
    std::string& out_;
    char buf_[256];
    std::size_t n_ = 0;
};

bool itemText(char kind, const Modifiers& m, const FmtSource& src, Sink& out) {
    char buf[400];
    std::string_view text;
    const bool integer = kind == 'i' || kind == 'd';
    if (integer && std::holds_alternative<long long>(src))
        text = integerText(std::get<long long>(src), buf);
    else if (kind == 'f' && std::holds_alternative<double>(src))
        text = fixedText(std::get<double>(src), m.precision, buf);
    else if (kind == 'f' && std::holds_alternative<long long>(src))
        text = fixedText(static_cast<double>(std::get<long long>(src)), m.precision, buf);
    else if (kind == 's' && std::holds_alternative<std::string_view>(src))
        text = std::get<std::string_view>(src);
    else
        return false;
    if (text.size() < static_cast<std::size_t>(m.width))
        out.pad(static_cast<std::size_t>(m.width) - text.size(), m.pad);
    out.put(text);
    return true;
}

bool isItem(char c) {
    return c == 'i' || c == 'd' || c == 'f' || c == 's';
}

// The pattern after "%s<": literal text and items that take the sources in order.
int expandPattern(const char* p, std::span<const FmtSource> sources, Sink& out) {
    std::size_t used = 0;
    while (*p != '\0') {
        if (p[0] == '%' && p[1] == '%') {
            out.put('%');
            p += 2;
        } else if (p[0] == '%' && isItem(p[1])) {
            const char kind = p[1];
            p += 2;
            Modifiers m;
            if (!readModifiers(p, kind, m) || used >= sources.size() ||
                !itemText(kind, m, sources[used], out))
                return -1;
            ++used;
        } else if (p[0] == '%' && p[1] != '\0') {
            return -1;
        } else {
            out.put(*p++);
        }
    }
    return static_cast<int>(used);
}

} // namespace

namespace fmt {

int expand(const char* format, std::span<const FmtSource> sources, std::string& out) {
    Sink sink(out);
    if (std::strcmp(format, "%s") == 0)
        return sources.size() == 1 && itemText('s', Modifiers{}, sources[0], sink) ? 1 : -1;
    if (std::strncmp(format, "%s<", 3) == 0) return expandPattern(format + 3, sources, sink);
    return -1;
}

} // namespace fmt
