// The text an operator types into a numeric, read as a number.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

// Digits with a decimal point or a decimal comma whatever the locale, an optional sign and
// exponent, blanks and tabs around allowed; any count of decimals and any magnitude (beyond a
// double, the largest double of its sign). Nothing for text that is no number, "inf" and a comma
// beside a point among them.
std::optional<double> typedNumber(std::string_view text);

} // namespace ui
