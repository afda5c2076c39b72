#include "platform/ui/typed_number.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <locale.h>
#include <stdlib.h>
#include <string>

namespace ui {

namespace {

std::string_view trimmed(std::string_view t) {
    const auto first = t.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return t.substr(first, t.find_last_not_of(" \t") - first + 1);
}

// A thousands separator has three digits after it; "1,5000" and "12,34" group nothing.
bool mayGroupThousands(std::string_view t) {
    const auto comma = t.find(',');
    if (comma == std::string_view::npos) return false;
    const std::string_view after = t.substr(comma + 1);
    return std::min(after.find_first_not_of("0123456789"), after.size()) == 3;
}

// strtod follows the locale Qt took from the environment, so it gets the C locale of its own.
locale_t pointLocale() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

std::optional<double> typedNumber(std::string_view text) {
    std::string t(trimmed(text));
    if (mayGroupThousands(t)) return {};
    // Any other comma is the decimal: with a point beside it, or a second one, the text stays
    // no number below.
    std::replace(t.begin(), t.end(), ',', '.');
    // Letters other than the exponent's would let "inf", "nan" and hex through.
    if (t.empty() || t.find_first_not_of("0123456789.eE+-") != std::string::npos) return {};
    if (pointLocale() == static_cast<locale_t>(nullptr)) return {};
    char* end = nullptr;
    const double v = strtod_l(t.c_str(), &end, pointLocale());
    if (end != t.c_str() + t.size()) return {};
    // Only an overflow gives an infinity here; a number that large is past every bound.
    return std::isinf(v) ? std::copysign(DBL_MAX, v) : v;
}

} // namespace ui
