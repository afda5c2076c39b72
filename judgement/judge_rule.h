// The OK/NG rule shared by the live judgement, the trigger judgement and the data file.
#pragma once

#include <cstdint>

enum JudgeResult : uint8_t { JUDGE_OK = 1, JUDGE_NG = 2 };

// v := count / divisor in single precision (divisor 1, 10 or 100: counts per display unit), its
// magnitude when `magnitude` is set; OK when lower <= v <= upper. A limit that is not a number
// gives NG. No side effects.
JudgeResult Judge_value_fun(int32_t count, int divisor, bool magnitude, float lower, float upper);

// The rule's first step alone: the float nearest to count / divisor.
float countInUnit(int32_t count, int divisor);
// The rule's last step alone: the inclusive window test of a value already in the display unit.
JudgeResult judgeWindow(float v, float lower, float upper);

// Counts per display unit of a count as the measurement state and the sample codes hold it:
// tenths of a mT (units of G) in DC x1, hundredths (tenths) in every other mode, the AC coarse
// range's counts being kept times 10.
int sampleCountsPerUnit(uint8_t measure_mode, uint8_t mea_Unit);
