// SIGTERM, SIGINT and SIGHUP as a byte on a pipe, so that the event loop learns of the first one
// and ends the program as a close does. The handler only writes the byte; any second signal of
// the three ends the program at once by its default action, also while the loop is held up.
#pragma once

namespace close_signals {

// Installs the handlers; the pipe's read end (non-blocking), or -1 when there is no pipe (the
// signals then keep their default action). Once per process.
int install();
// Empties the pipe; true when a signal had arrived.
bool take(int readEnd);

} // namespace close_signals
