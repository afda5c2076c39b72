/*
 * Checks Fmt, which fills a target string from a format. The plain form "%s" copies one text and
 * cuts it to fit. The "%s<" form builds the target from literal text and items such as %i, %d, %f
 * and %s, each item optionally followed by bracketed modifiers. The return value is the number of
 * sources used, and any mismatch returns -1 and leaves the target as it was. Fixed decimals are
 * held to exact rounding, on chosen ties and against std::to_chars for every tenth from -50000 to
 * 50000 and every hundredth from -5000 to 5000, and they stay unaffected by a locale that uses a
 * decimal comma.
 */
#include "platform/fmt/fmt.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <string>

namespace {

TEST(Fmt, CopiesAndFormatsIntegers) {
    char out[100];
    EXPECT_EQ(Fmt(out, "%s", "Check USB cable connection!"), 1);
    EXPECT_STREQ(out, "Check USB cable connection!");
    // "Err" outside any item is copied as it is, and the single %i makes the count 1.
    EXPECT_EQ(Fmt(out, "%s<Err%i", 255), 1);
    EXPECT_STREQ(out, "Err255");
    EXPECT_EQ(Fmt(out, "%s<%i.%i%i", 12, 3, 4), 3);
    EXPECT_STREQ(out, "12.34");
    EXPECT_EQ(Fmt(out, "%s<%i", -7), 1);
    EXPECT_STREQ(out, "-7");
}

TEST(Fmt, FormatsTheItemsOfTheRecordingAndTheDataFile) {
    char out[100];
    EXPECT_EQ(
        Fmt(out, "%s<R%d[w2p0]%d[w2p0]%d[w2p0]-%d[w2p0]%d[w2p0]-%d[w2p0]", 23, 2, 16, 9, 5, 7), 6);
    EXPECT_STREQ(out, "R230216-0905-07");
    Fmt(out, "%s<%d.%d[w2p0].%d[w2p0] %d[w2p0]:%d[w2p0],", 2024, 3, 5, 14, 0);
    EXPECT_STREQ(out, "2024.03.05 14:00,");
    // [w2p0] pads 0 to "00" and leaves the three digits of 123 whole; [w4] pads 7 with spaces to
    // four characters.
    Fmt(out, "%s<%d[w2p0]|%d[w2p0]|%d|%d[w4]", 123, 0, -45, 7);
    EXPECT_STREQ(out, "123|00|-45|   7");
    Fmt(out, "%s<%f[p1]|%f[p2]|%f[p0]|%f[p1]", 12.3f, 149.99f, 1234.0, -4.5f);
    EXPECT_STREQ(out, "12.3|149.99|1234|-4.5");
    Fmt(out, "%s<%f[p2]|%f[p1]|%f[p0]", 0.0, 3270.0, 12000.0);
    EXPECT_STREQ(out, "0.00|3270.0|12000");
    Fmt(out, "%s<%s.csv", "C240305-1407-09");
    EXPECT_STREQ(out, "C240305-1407-09.csv");
    // %% writes one percent sign and uses no source.
    Fmt(out, "%s<100%% %i", 5);
    EXPECT_STREQ(out, "100% 5");
}

TEST(Fmt, CutsTheTextToTheTarget) {
    // A 6-byte target keeps 5 characters and the terminator.
    char out[6];
    Fmt(out, "%s", "After installing the driver");
    EXPECT_STREQ(out, "After");
}

TEST(Fmt, RefusesAMismatchWithoutTouchingTheTarget) {
    char out[8] = "keep";
    EXPECT_EQ(Fmt(out, "%s<%i.%i", 1), -1);   // too few sources
    EXPECT_EQ(Fmt(out, "%s<%i", "text"), -1); // wrong kind
    EXPECT_EQ(Fmt(out, "%d", 1), -1);         // not a form it knows
    EXPECT_EQ(Fmt(out, "%s<%x", 1), -1);      // an item it does not know
    EXPECT_EQ(Fmt(out, "%s<%d[q2]", 1), -1);  // a modifier it does not know
    EXPECT_EQ(Fmt(out, "%s<%f[p", 1.0), -1);  // brackets left open
    EXPECT_STREQ(out, "keep");
}

// Fixed decimals round the exact value of the double, ties to even, however the digits are made.
TEST(Fmt, FixedDecimalsRoundTheExactValue) {
    // 0.05 as a double lies just above the tie and rounds up, while 0.25, 2.5, 1234.5 and
    // 123456789.125 are exact ties that round to even. -0.04 keeps its sign as "-0.0".
    const struct {
        double value;
        const char* format;
        const char* text;
    } cases[] = {{12.3f, "%s<%f[p1]", "12.3"},
                 {-4.5, "%s<%f[p1]", "-4.5"},
                 {-0.04, "%s<%f[p1]", "-0.0"},
                 {0.05, "%s<%f[p1]", "0.1"},
                 {0.25, "%s<%f[p1]", "0.2"},
                 {2.5, "%s<%f[p0]", "2"},
                 {3.5, "%s<%f[p0]", "4"},
                 {149.99, "%s<%f[p2]", "149.99"},
                 {1234.5, "%s<%f[p0]", "1234"},
                 {1e12, "%s<%f[p1]", "1000000000000.0"},
                 {999999999.96, "%s<%f[p1]", "1000000000.0"},
                 {123456789.125, "%s<%f[p2]", "123456789.12"},
                 {0.1234567, "%s<%f", "0.123457"},
                 {-50000.0, "%s<%f[p2]", "-50000.00"}};
    for (const auto& c : cases) {
        char out[64] = {};
        ASSERT_EQ(Fmt(out, c.format, c.value), 1) << c.text;
        EXPECT_STREQ(out, c.text);
    }
}

// Every value a data file or a readout can hold, at one and two decimals, as the C++ library
// writes the exact value.
TEST(Fmt, FixedDecimalsOfEveryCountAgreeWithTheExactConversion) {
    for (int count = -500000; count <= 500000; ++count) {
        for (const int decimals : {1, 2}) {
            // The division is done in float and then widened, so v is the float nearest each tenth
            // or hundredth.
            const double v = static_cast<float>(count) / (decimals == 1 ? 10.0f : 100.0f);
            char expected[64] = {};
            // std::to_chars in fixed form with a precision gives the correctly rounded digits with
            // a decimal point, whatever the locale.
            std::to_chars(expected, expected + 63, v, std::chars_format::fixed, decimals);
            char out[64] = {};
            Fmt(out, decimals == 1 ? "%s<%f[p1]" : "%s<%f[p2]", v);
            ASSERT_STREQ(out, expected) << count;
        }
    }
}

TEST(Fmt, UsesTheDecimalPointUnderACommaLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    char out[32];
    Fmt(out, "%s<%f|%f[p1]|%f[p2]", 1.5, 12.3f, -0.45f);
    // Restored before the check, so later tests run in the old locale even when the output
    // differs.
    std::setlocale(LC_ALL, saved.c_str());
    // %f without a precision gives six decimals.
    EXPECT_STREQ(out, "1.500000|12.3|-0.45");
}

} // namespace
