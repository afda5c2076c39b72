#include "judgement/judge_rule.h"

#include <cmath>

JudgeResult Judge_value_fun(int32_t count, int divisor, bool magnitude, float lower, float upper) {
    // Dividing in double and rounding once gives the float nearest to the quotient, so a count
    // that equals a limit written with the same decimals is OK; float(count) * 0.1f would miss
    // that for counts such as 9 (0.90000004 against 0.9).
    float v = static_cast<float>(static_cast<double>(count) / divisor);
    if (magnitude) v = std::fabs(v);
    return lower <= v && v <= upper ? JUDGE_OK : JUDGE_NG;
}
