// The readout texts and the judgement rule: pure functions, one table each.
#include "judgement/judge_rule.h"
#include "link/value_text.h"
#include "platform/fmt/fmt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

constexpr uint8_t mT = 0, G = 1;

TEST(ValueText, FollowsModeUnitAndRange) {
    const struct {
        int32_t a;
        uint8_t mode, unit, coarse;
        const char* text;
    } cases[] = {
        {7, 0, mT, 0, "0.7"},
        {7, 0, G, 0, "7"},
        {0, 0, mT, 0, "0.0"},
        {32700, 0, mT, 0, "3270.0"},
        {32768, 0, G, 0, "32768"},
        {1234, 1, mT, 0, "12.34"},
        {56, 1, G, 0, "5.6"},
        {5, 1, mT, 0, "0.05"},
        {1234, 3, mT, 0, "12.34"},
        {1234, 3, G, 0, "123.4"},
        {12345, 2, mT, 0, "123.45"},
        {12340, 2, mT, 1, "123.4"},
        {12340, 2, G, 1, "1234"},
        {150000, 2, mT, 1, "1500.0"},
        {12349, 3, mT, 1, "123.4"},
        // DC x10 after a time in AC that ended in the coarse range.
        {1234, 1, mT, 1, "12.34"},
        {1234, 1, G, 1, "123.4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Value_text_fun(c.a, c.mode, c.unit, c.coarse), c.text)
            << c.a << " mode " << int(c.mode) << " unit " << int(c.unit) << " x1 " << int(c.coarse);
}

TEST(PeakText, FollowsModeUnitAndPeakKind) {
    const struct {
        int32_t a;
        uint8_t mode, unit, kind;
        const char* text;
    } cases[] = {
        {32700, 0, mT, 0, "3270.0"}, {32701, 0, mT, 0, "-----"},  {32700, 0, G, 0, "32700"},
        {20000, 0, mT, 1, "2000.0"}, {32700, 1, mT, 0, "327.00"}, {32701, 1, mT, 0, "-----"},
        {32700, 1, G, 0, "3270.0"},  {14999, 1, mT, 1, "1499.9"}, {15000, 1, mT, 1, "-----"},
        {14999, 1, G, 1, "14999"},   {15000, 2, G, 1, "-----"},   {1234, 2, mT, 1, "123.4"},
        {32768, 2, mT, 0, "327.68"}, {32768, 3, G, 0, "3276.8"},  {7, 3, mT, 0, "0.07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(peakText(c.a, c.mode, c.unit, c.kind), c.text)
            << c.a << " mode " << int(c.mode) << " unit " << int(c.unit) << " kind " << int(c.kind);
}

// The readouts count in integers today; a switch to printf-style floats would show "12,34" here.
TEST(ValueText, UsesThePointUnderACommaLocale) {
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locales-all package is needed";
    const std::string value = Value_text_fun(1234, 1, mT, 0);
    const std::string peak = peakText(1234, 0, mT, 0);
    char scaled[16];
    Fmt(scaled, "%s<%f[p2]", 1234 * 0.01f);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(value, "12.34");
    EXPECT_EQ(peak, "123.4");
    EXPECT_STREQ(scaled, "12.34");
}

TEST(JudgeRule, InclusiveWindowInTheDisplayUnit) {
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
    for (const auto& c : cases)
        EXPECT_EQ(Judge_value_fun(c.count, c.divisor, c.magnitude, c.lower, c.upper), c.result)
            << c.count << " / " << c.divisor << " in " << c.lower << ".." << c.upper;
}

} // namespace
