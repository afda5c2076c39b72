// Controls switched together, and the colours and texts that every subsystem paints with.
#pragma once

#include <cstdint>

constexpr int COLOR_OK = 0x0000FF; // also polarity N
constexpr int COLOR_NG = 0xFF0000; // also polarity S and the recording title's red phase
constexpr int COLOR_LAMP_OFF = 0xB0B0B0;
constexpr int COLOR_MODE_LIT = 0x0075FF;
constexpr int COLOR_LOADING = 0xE35633;
constexpr int COLOR_WHITE = 0xFFFFFF;
constexpr int COLOR_POWER_ON = 0xFFA86F;
constexpr int COLOR_POWER_OFF = 0xD2D2D2;

constexpr const char* TEXT_BLANK = " ";
constexpr const char* TEXT_DASHES = "-----";
constexpr const char* TEXT_DASHES_DARK = "     ";
constexpr const char* TEXT_NO_RECORD_NAME = "   ";

extern const int fun_sw[13];
extern const int disp_MSG[11];

// Dims (1) or undims (0) every operator control of fun_sw.
void funSW_ActDeact(uint8_t state);
// Paints every lamp of disp_MSG grey; their texts stay.
void disp_textMSG_deAct();
