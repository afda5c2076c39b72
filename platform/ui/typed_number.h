// The text an operator types into a numeric, read as a number.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

// Digits with a decimal point or a decimal comma whatever the locale, an optional sign and
// exponent, blanks and tabs around allowed; any count of decimals and any magnitude (beyond a
// double, the largest double of its sign). Nothing for text that is no number, "inf" and a comma
// beside a point among them, nor for a comma that may separate thousands: one with exactly three
// digits after it ("1,500", "-1,500", "0,500"), which one operator reads as 1500, another as 1.5.
std::optional<double> typedNumber(std::string_view text);

} // namespace ui
