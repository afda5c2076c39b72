// Files carried inside the executable (the panel description), by name.
#pragma once

#include <string_view>

namespace ui {

// The contents of the embedded file `name`, or an empty view when there is none.
std::string_view embeddedFile(std::string_view name);

} // namespace ui
