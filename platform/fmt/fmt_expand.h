// The text that a Fmt format makes of its sources, shared by Fmt and FmtFile.
#pragma once

#include "platform/fmt/fmt.h"

#include <span>
#include <string>

namespace fmt {

// Appends the text of `format` to `out`; the number of sources used, or -1 (then `out` may hold
// part of the text).
int expand(const char* format, std::span<const FmtSource> sources, std::string& out);

} // namespace fmt
