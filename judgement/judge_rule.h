// The OK/NG rule shared by the live judgement, the trigger judgement and the data file.
#pragma once

#include <cstdint>

enum JudgeResult : uint8_t { JUDGE_OK = 1, JUDGE_NG = 2 };

// v := count / divisor in single precision (divisor 1, 10 or 100: counts per display unit), its
// magnitude when `magnitude` is set; OK when lower <= v <= upper. A limit that is not a number
// gives NG. No side effects.
JudgeResult Judge_value_fun(int32_t count, int divisor, bool magnitude, float lower, float upper);
