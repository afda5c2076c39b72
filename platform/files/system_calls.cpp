#include "platform/files/system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace files {

namespace {

int renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return -1;
    // A file system without the flag (NFS, SMB): a hard link never replaces either.
    if (::link(from, to) != 0) return -1;
    ::unlink(from);
    return 0;
}

} // namespace

SystemCalls defaultSystemCalls() {
    return SystemCalls{::write, ::fsync, ::close, ::rename, renameNoReplace};
}

SystemCalls& systemCalls() {
    static SystemCalls calls = defaultSystemCalls();
    return calls;
}

} // namespace files
