/*
 * Expands the format into a string, then copies as much as fits into the target. The result counts
 * items, not characters.
 */
#include "platform/fmt/fmt.h"

#include "platform/fmt/fmt_expand.h"

#include <algorithm>
#include <cstring>

int FmtImpl(char* target, std::size_t size, const char* format,
            std::span<const FmtSource> sources) {
    // No room even for the terminating zero.
    if (size == 0) return -1;
    std::string out;
    const int used = fmt::expand(format, sources, out);
    if (used < 0) return -1;
    const std::size_t n = std::min(out.size(), size - 1);
    std::memcpy(target, out.data(), n);
    target[n] = '\0';
    return used;
}
