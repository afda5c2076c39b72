// POWER, MODE and RESET/ZERO: each queues its command while the send lock is free.
#pragma once

int Power_OnOff(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2);
int modeSelect_fun(int panel, int control, int event, void* callbackData, int eventData1,
                   int eventData2);
int zero_fun(int panel, int control, int event, void* callbackData, int eventData1, int eventData2);
