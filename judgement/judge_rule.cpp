#include "judgement/judge_rule.h"

#include "link/protocol.h"

#include <cmath>

// Dividing in double and rounding once gives the float nearest to the quotient, so a count that
// equals a limit written with the same decimals is OK; float(count) * 0.1f would miss that for
// counts such as 9 (0.90000004 against 0.9).
float countInUnit(int32_t count, int divisor) {
    return static_cast<float>(static_cast<double>(count) / divisor);
}

JudgeResult judgeWindow(float v, float lower, float upper) {
    return lower <= v && v <= upper ? JUDGE_OK : JUDGE_NG;
}

JudgeResult Judge_value_fun(int32_t count, int divisor, bool magnitude, float lower, float upper) {
    const float v = countInUnit(count, divisor);
    return judgeWindow(magnitude ? std::fabs(v) : v, lower, upper);
}

int sampleCountsPerUnit(uint8_t measure_mode, uint8_t mea_Unit) {
    return (mea_Unit != 0 ? 1 : 10) * (measure_mode == MODE_DC_X1 ? 1 : 10);
}
