// The readout texts of a reading: the value text, shared by the live readout and the trigger
// readout, and the peak text.
#pragma once

#include <cstdint>
#include <string>

// Counts beyond these are over range: DC, and the raw count of an AC frame.
constexpr int32_t DC_COUNT_LIMIT = 32700;
constexpr int32_t AC_COUNT_LIMIT = 15000;

// `magnitude` is the count without its sign (in the AC coarse range already times 10). The text
// carries no sign and always uses the decimal point; at most 6 characters for 16-bit counts.
std::string Value_text_fun(int32_t magnitude, uint8_t measure_mode, uint8_t mea_Unit,
                           uint8_t auto_AC_x1);

// The peak readout of the peak count's magnitude; "-----" where the count is beyond what the
// mode shows. `peak_ac_kind` set: the peak is in the coarse resolution.
std::string peakText(int32_t magnitude, uint8_t measure_mode, uint8_t mea_Unit,
                     uint8_t peak_ac_kind);
