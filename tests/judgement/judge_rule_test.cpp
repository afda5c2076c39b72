// The judgement rule: a pure function, one table.
#include "judgement/judge_rule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each row gives a raw count, the divisor that turns it into the display unit, whether the sign is
// dropped, and a window. The window includes both of its ends: 400/10 = 40.0 sits on the lower
// limit and is OK, while 399/10 = 39.9 is NG.
TEST(JudgeRule, InclusiveWindowInTheDisplayUnit) {
    // Rows with NaN in either limit expect NG, and so does the inverted window 20.0..10.0.
    const float nan = std::nanf("");
    const struct {
        int32_t count;
        int divisor;
        bool magnitude;
        float lower, upper;
        JudgeResult result;
    } cases[] = {
        {123, 10, false, 12.3f, 12.3f, JUDGE_OK},
        {-500, 10, true, 40.0f, 60.0f, JUDGE_OK},
        {-500, 10, false, 40.0f, 60.0f, JUDGE_NG},
        {400, 10, false, 40.0f, 60.0f, JUDGE_OK},
        {399, 10, false, 40.0f, 60.0f, JUDGE_NG},
        {601, 10, false, 40.0f, 60.0f, JUDGE_NG},
        {1234, 10, false, 123.4f, 123.4f, JUDGE_OK},
        {1234, 100, false, 12.34f, 12.34f, JUDGE_OK},
        {12340, 100, false, 123.4f, 123.4f, JUDGE_OK},
        {-7, 1, true, 7.0f, 7.0f, JUDGE_OK},
        // float(count) * 0.1f misses these limits by one step of the float
        {9, 10, false, 0.9f, 0.9f, JUDGE_OK},
        {5, 100, false, 0.05f, 0.05f, JUDGE_OK},
        {150, 10, false, 20.0f, 10.0f, JUDGE_NG},
        {150, 10, false, nan, 60.0f, JUDGE_NG},
        {150, 10, false, 0.0f, nan, JUDGE_NG},
    };
    // The table has no row names, so the streamed message identifies the failing row by its
    // numbers.
    for (const auto& c : cases)
        EXPECT_EQ(Judge_value_fun(c.count, c.divisor, c.magnitude, c.lower, c.upper), c.result)
            << c.count << " / " << c.divisor << " in " << c.lower << ".." << c.upper;
}

} // namespace
