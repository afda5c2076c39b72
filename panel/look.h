// The colours and the shared texts that every subsystem paints the panel with.
#pragma once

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
// The trigger button's caption; it blinks while armed.
constexpr const char* TEXT_TRIGGER = "TRIGGER";
