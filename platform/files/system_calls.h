// The system calls under the file layer's writes, replaceable so that a test can make a write
// fall short or a sync, close or rename fail, as a full or failing disk would.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace files {

struct SystemCalls {
    ssize_t (*write)(int fd, const void* buffer, std::size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

// The calls in use, the system's own unless a test has replaced them.
SystemCalls& systemCalls();
// The system's own calls.
SystemCalls defaultSystemCalls();

} // namespace files
