// The window sizes S, M and L, the reset to S, and the screen-height check.
#pragma once

int SizeScale_X1(int panel, int control, int event, void* callbackData, int eventData1,
                 int eventData2);
int SizeScale_X2(int panel, int control, int event, void* callbackData, int eventData1,
                 int eventData2);
int SizeScale_X3(int panel, int control, int event, void* callbackData, int eventData1,
                 int eventData2);
int ScreenResize(int panel, int control, int event, void* callbackData, int eventData1,
                 int eventData2);

// At start-up: dims "M" when that size would not fit the screen.
void dimSizeMAtStartup();
// Every two seconds: warns while the screen height differs from the one read at start-up.
void checkScreenHeight();
