// The operator's typed text of a numeric as a number: the point or comma decimal, any count of
// decimals and any magnitude go through; what is no number, or may mean a thousand times as much,
// comes back as nothing.
#include "platform/ui/typed_number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <optional>
#include <string>

namespace {

struct TypedCase {
    const char* text;
    std::optional<double> number;
};

const TypedCase kCases[] = {
    {"5000", 5000.0},
    {"12.345", 12.345},
    {"12.2999", 12.2999},
    {"-350", -350.0},
    {"+1.25", 1.25},
    {" 0.05 ", 0.05},
    {"\t12.5\t", 12.5},
    {"12,5", 12.5},
    {"-0,05", -0.05},
    {",5", 0.5},
    {".5", 0.5},
    {"7.", 7.0},
    {"2.5e1", 25.0},
    {"1E-3", 0.001},
    {"0.000000000000000000012", 0.000000000000000000012},
    {"1e999", DBL_MAX},
    {"-1e999", -DBL_MAX},
    {"1e-999", 0.0},
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1,234.5", std::nullopt},
    {"1.234,5", std::nullopt},
    {"1,2,3", std::nullopt},
    {"--5", std::nullopt},
    {"5-", std::nullopt},
    {"1e", std::nullopt},
    {"e5", std::nullopt},
    {"inf", std::nullopt},
    {"nan", std::nullopt},
    {"0x10", std::nullopt},
    {"12 5", std::nullopt},
    // A comma with three digits after it may group thousands: 1500 to one operator, 1.5 to another.
    {"1,500", std::nullopt},
    {"2,000", std::nullopt},
    {"12,345", std::nullopt},
    {"-1,500", std::nullopt},
    {"+1,500", std::nullopt},
    {" 1,500 ", std::nullopt},
    {"0,500", std::nullopt},
    {",500", std::nullopt},
    {"1,500e1", std::nullopt},
    {"0,05", 0.05},
    {"12,34", 12.34},
    {"1,5000", 1.5},
    {"-1,5000", -1.5},
    {"1,5e1", 15.0},
    {"1234,5", 1234.5},
};

TEST(TypedNumber, ReadsEveryNumberAndNothingElse) {
    for (const auto& c : kCases)
        EXPECT_EQ(ui::typedNumber(c.text), c.number) << '"' << c.text << '"';
}

// Qt puts the user's locale into the C library; a German one would stop at the point.
TEST(TypedNumber, TakesThePointUnderACommaLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "the de_DE.UTF-8 locale is needed";
    EXPECT_EQ(ui::typedNumber("12.5"), 12.5);
    EXPECT_EQ(ui::typedNumber("12,5"), 12.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
