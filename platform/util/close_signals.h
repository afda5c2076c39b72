// SIGTERM, SIGINT and SIGHUP as a byte on a pipe, so that the event loop learns of the first one
// and ends the program as a close does. Close signals within 2 s of the first are that same
// request: a shell's `kill -TERM; kill -INT`, a service manager's SIGTERM with the SIGHUP of the
// log-out, a double Ctrl+C. A signal 2 s or more after the first ends the program at once by its
// default action, also while the loop is held up. A signal ignored when the program started stays
// ignored (nohup). The handler makes only async-signal-safe calls.
#pragma once

#include <atomic>
#include <cstdint>

namespace close_signals {

// Installs the handlers, except for the signals that are ignored; the pipe's read end
// (non-blocking), or -1 when there is no pipe (the signals then keep their actions). Once per
// process.
int install();
// Empties the pipe; true when a signal had arrived.
bool take(int readEnd);

enum class Arrival {
    First,       // asks for the close
    SameRequest, // within 2 s of the first: nothing more to do
    Late,        // 2 s or more after the first: the close is held up, end at once
};

// The close signals of one process by their arrival times. Async-signal-safe, also when two
// threads take a signal at once.
class Burst {
public:
    // `now`: nanoseconds on CLOCK_MONOTONIC, above 0.
    Arrival note(std::int64_t now);

private:
    std::atomic<std::int64_t> first_{0}; // 0: no signal yet
    static_assert(std::atomic<std::int64_t>::is_always_lock_free,
                  "a lock in a signal handler could deadlock");
};

} // namespace close_signals
