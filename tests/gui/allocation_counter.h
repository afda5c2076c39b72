// Counts the heap allocations that the calling thread makes while a piece of code runs, Qt's own
// included: the GUI test binary stands in for malloc, calloc and realloc and hands each on to
// the C library. Only this binary does so; the sanitizer build, which has its own, leaves the
// GUI tests out.
#pragma once

#include <functional>

namespace gui_testing {

long allocationsDuring(const std::function<void()>& code);

} // namespace gui_testing
