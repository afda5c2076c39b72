#include "platform/fmt/fmt.h"

#include "platform/files/files.h"
#include "platform/fmt/fmt_expand.h"

int FmtFileImpl(int handle, const char* format, std::span<const FmtSource> sources) {
    // One text kept from call to call: a file of many lines asks the heap for nothing per line.
    static std::string out;
    out.clear();
    const int used = fmt::expand(format, sources, out);
    if (used < 0) return -1;
    if (CVI_WriteFile(handle, out.data(), out.size()) != static_cast<int>(out.size())) return -1;
    return used;
}
