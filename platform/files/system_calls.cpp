#include "platform/files/system_calls.h"

#include <unistd.h>

namespace files {

SystemCalls defaultSystemCalls() {
    return SystemCalls{::write, ::fsync, ::close};
}

SystemCalls& systemCalls() {
    static SystemCalls calls = defaultSystemCalls();
    return calls;
}

} // namespace files
