// Finding and opening the meter's port at start-up, and the one popup for a lost connection.
#pragma once

// Reads the documents folder and the port name from the registry, opens and configures the
// port, reads the screen height. 0, or -1 after its popup.
int UsbPortCheck();
// The screen height, and the offset of a centred panel of size S, for the window sizes.
void readScreenSize();
// The popup "Connect error" / "Check USB cable connection!".
int DisplayRS232Error();
