// Controls switched or painted together.
#pragma once

#include <cstdint>

extern const int fun_sw[13];
extern const int disp_MSG[11];

// Dims (1) or undims (0) every operator control of fun_sw.
void funSW_ActDeact(uint8_t state);
// Paints every lamp of disp_MSG grey; their texts stay.
void disp_textMSG_deAct();
// Paints the trigger's OK and NG lamps grey.
void greyTriggerLamps();
