#include "tests/gui/allocation_counter.h"

#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
}

namespace {

// Thread-local, so that a thread of Qt's that allocates meanwhile is not counted.
thread_local bool counting = false;
thread_local long allocations = 0;

void count() {
    if (counting) ++allocations;
}

} // namespace

extern "C" {

void* malloc(size_t size) noexcept {
    count();
    return __libc_malloc(size);
}

void* calloc(size_t n, size_t size) noexcept {
    count();
    return __libc_calloc(n, size);
}

void* realloc(void* p, size_t size) noexcept {
    count();
    return __libc_realloc(p, size);
}

} // extern "C"

namespace gui_testing {

long allocationsDuring(const std::function<void()>& code) {
    allocations = 0;
    counting = true;
    code();
    counting = false;
    return allocations;
}

} // namespace gui_testing
