// Held in place until the meter link is built.
#include "window/command_buttons.h"

int Power_OnOff(int, int, int, void*, int, int) { return 0; }
int modeSelect_fun(int, int, int, void*, int, int) { return 0; }
int zero_fun(int, int, int, void*, int, int) { return 0; }
