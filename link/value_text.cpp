/*
 * Turns unsigned meter counts into readout text. The mode and the unit choose how many decimals a
 * count gets, and format places the point with integer division and remainders. The DC x1 counts
 * are coarse, and DC x10 and AC with auto_AC_x1 at 0 are fine. For the peak, peak_ac_kind alone
 * chooses the resolution outside DC x1.
 */
#include "link/value_text.h"

#include "link/protocol.h"
#include "panel/look.h"
#include "platform/fmt/fmt.h"

namespace {

enum class Digits { None, One, Two };

std::string format(int32_t a, Digits digits) {
    char text[16];
    switch (digits) {
    case Digits::None:
        Fmt(text, "%s<%i", a);
        break;
    case Digits::One:
        // For example, 1234 gives "123.4".
        Fmt(text, "%s<%i.%i", a / 10, a % 10);
        break;
    case Digits::Two:
        // The tens and the units are printed separately, so 1234 gives "12.34" and 5 gives "0.05".
        Fmt(text, "%s<%i.%i%i", a / 100, (a % 100) / 10, a % 10);
        break;
    }
    return text;
}

// One count is 0.1 mT or 1 G ("coarse"), or 0.01 mT or 0.1 G.
std::string scaled(int32_t a, bool coarse, uint8_t mea_Unit) {
    const bool gauss = mea_Unit != 0;
    if (coarse) return format(a, gauss ? Digits::None : Digits::One);
    return format(a, gauss ? Digits::One : Digits::Two);
}

} // namespace

std::string Value_text_fun(int32_t magnitude, uint8_t measure_mode, uint8_t mea_Unit,
                           uint8_t auto_AC_x1) {
    if (measure_mode == MODE_DC_X1) return scaled(magnitude, true, mea_Unit);
    if (measure_mode == MODE_DC_X10 || auto_AC_x1 == 0) return scaled(magnitude, false, mea_Unit);
    // AC coarse counts are held times 10: the last digit goes.
    return scaled(magnitude / 10, true, mea_Unit);
}

std::string peakText(int32_t magnitude, uint8_t measure_mode, uint8_t mea_Unit,
                     uint8_t peak_ac_kind) {
    const int32_t a = magnitude;
    if (measure_mode == MODE_DC_X1)
        return a > DC_COUNT_LIMIT ? TEXT_DASHES : scaled(a, true, mea_Unit);
    // Outside DC x1, a coarse peak shows dashes from AC_COUNT_LIMIT up, while a DC x10 peak shows
    // dashes only above DC_COUNT_LIMIT.
    if (peak_ac_kind != 0 && a >= AC_COUNT_LIMIT) return TEXT_DASHES;
    if (measure_mode == MODE_DC_X10 && a > DC_COUNT_LIMIT) return TEXT_DASHES;
    return scaled(a, peak_ac_kind != 0, mea_Unit);
}
