// Formatted text into a buffer, locale-free.
//
// The format is either "%s" (copy the one text source) or "%s<" followed by the pattern: literal
// text with "%i" (decimal integer), "%s" (text) and "%f" (fixed, six decimals) items that take
// the sources in order. Returns the number of items used, or -1 for a format it cannot read.
#pragma once

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

using FmtSource = std::variant<long long, double, std::string>;

// Writes at most `size` - 1 characters and the terminating zero.
int FmtImpl(char* target, std::size_t size, const char* format,
            const std::vector<FmtSource>& sources);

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
    return std::string(v);
}

// The target is an array, so the text can never run past it: it is cut to fit.
template <std::size_t N, typename... Args>
int Fmt(char (&target)[N], const char* format, Args... args) {
    return FmtImpl(target, N, format, {FmtSource(toFmtSource(args))...});
}

// One formatted write to a handle of CVI_OpenFile, the format as Fmt takes it. The number of
// items used, or a negative code when the format cannot be read or the write failed.
int FmtFileImpl(int handle, const char* format, const std::vector<FmtSource>& sources);

template <typename... Args> int FmtFile(int handle, const char* format, Args... args) {
    return FmtFileImpl(handle, format, {FmtSource(toFmtSource(args))...});
}
