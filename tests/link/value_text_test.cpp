// The readout texts: pure functions, one table each.
#include "link/value_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// These are the unit codes passed to the text functions: 0 for mT and 1 for G.
constexpr uint8_t mT = 0, G = 1;

// Mode 0 shows mT with one decimal and G as an integer. Mode 1 shows mT with two decimals and G
// with one. In the AC coarse range the count is ten times larger and one digit is dropped, not
// rounded: 12349 gives "123.4".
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

// In mT, fine-kind peaks in modes 0 and 1 turn to dashes above 32700. Kind 1 peaks turn to dashes
// from 15000, in modes 1 and 2 alike. Mode 0 in G shows 32700 as is, and modes 2 and 3 with kind 0
// show 32768 without a limit.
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

} // namespace
