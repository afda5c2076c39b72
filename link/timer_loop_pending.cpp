// Held in place until the timer loop is built.
#include "link/timer_loop.h"

int Time_process(int, int, int, void*, int, int) { return 0; }
