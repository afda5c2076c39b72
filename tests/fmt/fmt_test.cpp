#include "platform/fmt/fmt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

TEST(Fmt, CopiesAndFormatsIntegers) {
    char out[100];
    EXPECT_EQ(Fmt(out, "%s", "Check USB cable connection!"), 1);
    EXPECT_STREQ(out, "Check USB cable connection!");
    EXPECT_EQ(Fmt(out, "%s<Err%i", 255), 1);
    EXPECT_STREQ(out, "Err255");
    EXPECT_EQ(Fmt(out, "%s<%i.%i%i", 12, 3, 4), 3);
    EXPECT_STREQ(out, "12.34");
    EXPECT_EQ(Fmt(out, "%s<%i", -7), 1);
    EXPECT_STREQ(out, "-7");
}

TEST(Fmt, CutsTheTextToTheTarget) {
    char out[6];
    Fmt(out, "%s", "After installing the driver");
    EXPECT_STREQ(out, "After");
}

TEST(Fmt, RefusesAMismatchWithoutTouchingTheTarget) {
    char out[8] = "keep";
    EXPECT_EQ(Fmt(out, "%s<%i.%i", 1), -1);   // too few sources
    EXPECT_EQ(Fmt(out, "%s<%i", "text"), -1); // wrong kind
    EXPECT_EQ(Fmt(out, "%d", 1), -1);         // not a form it knows
    EXPECT_STREQ(out, "keep");
}

TEST(Fmt, UsesTheDecimalPointUnderACommaLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "locales-all is needed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    char out[32];
    Fmt(out, "%s<%f", 1.5);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_STREQ(out, "1.500000");
}

} // namespace
