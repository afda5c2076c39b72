// Formatted text into a buffer, locale-free.
//
// The format is either "%s" (copy the one text source) or "%s<" followed by the pattern: literal
// text with items that take the sources in order: "%i" or "%d" (decimal integer), "%s" (text),
// "%f" (fixed, six decimals) and "%%" (a percent sign). Brackets after an item modify it: "w2" at
// least two characters wide, "p0" on an integer fills that width with zeros ("%d[w2p0]"), "p1"
// on a value gives one decimal ("%f[p1]"; "%f[p0]" has no decimal point). Numbers always use the
// decimal point, whatever the C library's locale. Returns the number of items used, or -1 for a
// format it cannot read or a source of the wrong kind.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// A text source is seen, not copied: it lives for the call it is given to.
using FmtSource = std::variant<long long, double, std::string_view>;

// Writes at most `size` - 1 characters and the terminating zero.
int FmtImpl(char* target, std::size_t size, const char* format, std::span<const FmtSource> sources);

inline FmtSource toFmtSource(int v) {
    return static_cast<long long>(v);
}
inline FmtSource toFmtSource(long v) {
    return static_cast<long long>(v);
}
inline FmtSource toFmtSource(long long v) {
    return v;
}
inline FmtSource toFmtSource(unsigned v) {
    return static_cast<long long>(v);
}
inline FmtSource toFmtSource(double v) {
    return v;
}
inline FmtSource toFmtSource(const char* v) {
    return std::string_view(v);
}

// The target is an array, so the text can never run past it: it is cut to fit.
template <std::size_t N, typename... Args>
int Fmt(char (&target)[N], const char* format, Args... args) {
    // On the stack: the 0.1 s tick formats its readouts without touching the heap.
    const std::array<FmtSource, sizeof...(Args)> sources{FmtSource(toFmtSource(args))...};
    return FmtImpl(target, N, format, sources);
}

// One formatted write to a handle of CVI_OpenFile, the format as Fmt takes it. The number of
// items used, or a negative code when the format cannot be read or the write failed.
int FmtFileImpl(int handle, const char* format, std::span<const FmtSource> sources);

template <typename... Args> int FmtFile(int handle, const char* format, Args... args) {
    const std::array<FmtSource, sizeof...(Args)> sources{FmtSource(toFmtSource(args))...};
    return FmtFileImpl(handle, format, sources);
}
