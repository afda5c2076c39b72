#include "platform/fmt/fmt.h"

#include "platform/files/files.h"
#include "platform/fmt/fmt_expand.h"

int FmtFileImpl(int handle, const char* format, std::span<const FmtSource> sources) {
    std::string out;
    const int used = fmt::expand(format, sources, out);
    if (used < 0) return -1;
    if (CVI_WriteFile(handle, out.data(), out.size()) != static_cast<int>(out.size())) return -1;
    return used;
}
