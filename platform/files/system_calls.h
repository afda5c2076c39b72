// The system calls under the file layer's writes, replaceable so that a test can make a write
// fall short or a sync, close or rename fail, as a full or failing disk would, or put a file in
// a name's way just before the rename.
#pragma once

#include <cstddef>
#include <sys/types.h>

namespace files {

struct SystemCalls {
    ssize_t (*write)(int fd, const void* buffer, std::size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    // As rename, but -1 with EEXIST when anything stands at `to`: the test and the move are one
    // step.
    int (*renameNoReplace)(const char* from, const char* to);
};

// The calls in use, the system's own unless a test has replaced them.
SystemCalls& systemCalls();
// The system's own calls.
SystemCalls defaultSystemCalls();

} // namespace files
