// The text an operator types into a numeric, read as a number.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

// Digits with a decimal point whatever the locale, an optional sign and exponent, spaces around
// allowed; any count of decimals and any magnitude (beyond a double, the largest double of its
// sign). Nothing for text that is no number, a comma decimal or "inf" among them.
std::optional<double> typedNumber(std::string_view text);

} // namespace ui
