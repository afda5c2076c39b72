// SIGTERM, SIGINT and SIGHUP as bytes on a pipe, so that the event loop learns of them and ends
// the program as a close does. The handler only writes the byte.
#pragma once

namespace close_signals {

// Installs the handlers; the pipe's read end (non-blocking), or -1 when there is no pipe (the
// signals then keep their default action). Once per process.
int install();
// Empties the pipe; true when a signal had arrived.
bool take(int readEnd);
// A further signal ends the program at once: used when the first one has been noted.
void restoreDefaults();

} // namespace close_signals
