// The system calls under the file layer's writes, replaceable so that a test can make a write
// fall short or a sync or close fail, as a full or failing disk would.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace files {

struct SystemCalls {
    ssize_t (*write)(int fd, const void* buffer, std::size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
};

// The calls in use, the system's own unless a test has replaced them.
SystemCalls& systemCalls();
// The system's own calls.
SystemCalls defaultSystemCalls();

} // namespace files
