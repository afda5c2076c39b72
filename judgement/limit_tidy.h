// The tidy of a limit value and the limit entries' reads and writes.
#pragma once

#include <cstdint>

// The limits in DC x10 stay within this bound of either sign.
constexpr float kDcX10Bound = 300.0f;

// The value a limit entry keeps in `measure_mode`: the decimal that the float stands for, nudged
// away from zero and cut (not rounded) to one decimal in DC x1 and two elsewhere, held within
// -300.0..300.0 in DC x10. A value whose decimals cannot be cut in 32 bits (not finite, or far
// beyond any entry's range) is not cut.
float tidyLimit(float x, uint8_t measure_mode);

// A limit entry's value as a single-precision float, and its write.
float limitEntry(int id);
void setLimitEntry(int id, float value);
