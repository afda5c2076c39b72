#include "platform/files/system_calls.h"

#include <cstdio>
#include <unistd.h>

namespace files {

SystemCalls defaultSystemCalls() {
    return SystemCalls{::write, ::fsync, ::close, ::rename};
}

SystemCalls& systemCalls() {
    static SystemCalls calls = defaultSystemCalls();
    return calls;
}

} // namespace files
