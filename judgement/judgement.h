// Judgement window, judgement switches and trigger capture.
#pragma once

#include <cstdint>

// Fits the limit entries to a measuring mode from the stored limits, then tidies the upper entry.
void Judge_Area_set(uint8_t mode);
// The tidy of the lower (1) and of the upper (2) limit entry, each ending with the window check.
void JUDG_value_Scan1();
void JUDG_value_Scan2();
// One trigger capture; does nothing unless the trigger is armed.
void Trigger_exe_fun();
// Disarms the trigger; its button's caption stands still again.
void disarmTrigger();

int trigger_fun(int panel, int control, int event, void* callbackData, int eventData1,
                int eventData2);
int Judge_Init(int panel, int control, int event, void* callbackData, int eventData1,
               int eventData2);
int Buzer_Onoff_Set(int panel, int control, int event, void* callbackData, int eventData1,
                    int eventData2);
int Judge_max_min1(int panel, int control, int event, void* callbackData, int eventData1,
                   int eventData2);
int Judge_max_min2(int panel, int control, int event, void* callbackData, int eventData1,
                   int eventData2);
int Judge_Select1(int panel, int control, int event, void* callbackData, int eventData1,
                  int eventData2);
int Judge_Select2(int panel, int control, int event, void* callbackData, int eventData1,
                  int eventData2);
