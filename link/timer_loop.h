// The 0.1 s heartbeat: send, receive slots, link watch, blinks, beep, poll, recorder step.
#pragma once

int Time_process(int panel, int control, int event, void* callbackData, int eventData1,
                 int eventData2);
// Starts the loop: the timer on, the first poll queued, and the two-second work armed (it runs
// only while its divider is not 0).
void armTimerLoop();
