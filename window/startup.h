// The program's entry and end.
#pragma once

namespace qv538 {

// Brings the system up, runs the event loop and ends it; the process exit code: -1 when the
// meter's port cannot be found or opened, 1 when a close by a signal could keep a recording's
// rows in no folder (whoever sent it learns that they are lost), 0 otherwise. Kept apart from the
// C++ entry point, which belongs to the platform's start-up code.
int main(int argc, char* argv[]);

} // namespace qv538

// Blanks the readouts and records the window's start position.
void Init_valueSET();

int panelCB(int panel, int event, void* callbackData, int eventData1, int eventData2);
