// The size of every path buffer: a path of at most 259 characters and its terminator, the limit
// that the meter's PC program has always had for the file dialogs and the paths it builds.
#pragma once

#include <cstddef>

inline constexpr std::size_t MAX_PATHNAME_LEN = 260;
