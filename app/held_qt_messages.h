// Qt's messages while the QApplication is being built. Without a usable display Qt ends the
// process there with a fatal message and an abort, after a screenful of plugin advice; instead
// the user gets one line that names the display, and the status 1.
#pragma once

namespace app {

// Holds Qt's messages back from here on; call before the QApplication is built.
void holdQtMessages(int argc, char* argv[]);
// The QApplication stands: the held messages go to stderr and Qt's own handler is back.
void releaseQtMessages();

} // namespace app
