#include "judgement/limit_tidy.h"

#include "judgement/judgement.h"
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/window_state.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>

namespace {

// A float misses a typed decimal by up to half its step, and above 256 (DC x10) and 2048 (DC x1)
// that step outgrows the nudge, so nudging the float itself cut typed digits (2999.9 became
// 2999.8). The tidy works on the shortest decimal that reads back as the float, which is the
// number typed, and does the nudge and the cut on its digits, exactly.
struct Digits {
    size_t kept;    // decimals that stay
    size_t nudgeAt; // the nudge is one unit of this decimal
};

Digits digitsOf(uint8_t mode) {
    return {mode == MODE_DC_X1 ? 1u : 2u, mode == MODE_DC_X10 ? 5u : 4u};
}

// Decimal `i` of the fraction's digits; those not written are 0.
int decimal(std::string_view fraction, size_t i) {
    return i < fraction.size() ? fraction[i] - '0' : 0;
}

// The nudge carries into the kept decimals exactly when every decimal from the first cut one down
// to the nudge's own is a 9.
bool nudgeCarries(std::string_view fraction, Digits d) {
    for (size_t i = d.kept; i < d.nudgeAt; ++i)
        if (decimal(fraction, i) != 9) return false;
    return true;
}

// The magnitude in units of the last kept decimal, nudged and cut; nothing when its text does not
// fit. `magnitude` is finite and below 2^31 units, so they fit the 64-bit count with room.
std::optional<int64_t> cutUnits(float magnitude, Digits d) {
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed);
    if (error != std::errc()) return std::nullopt;
    const std::string_view all(text, static_cast<size_t>(end - text));
    const size_t point = std::min(all.find('.'), all.size());
    const std::string_view fraction = all.substr(std::min(point + 1, all.size()));
    int64_t units = 0;
    for (const char c : all.substr(0, point)) units = units * 10 + (c - '0');
    for (size_t i = 0; i < d.kept; ++i) units = units * 10 + decimal(fraction, i);
    return units + (nudgeCarries(fraction, d) ? 1 : 0);
}

// Not finite, or 2^31 units or more, far beyond any limit entry's range: such a value is kept as
// it is.
float cut(float x, uint8_t mode) {
    const Digits d = digitsOf(mode);
    const double k = d.kept == 1 ? 10.0 : 100.0;
    if (!std::isfinite(x) || std::fabs(static_cast<double>(x)) * k >= 2147483648.0) return x;
    const std::optional<int64_t> units = cutUnits(std::fabs(x), d);
    if (!units) return x;
    if (*units == 0) return 0.0f;
    const double magnitude = static_cast<double>(*units) / k;
    return static_cast<float>(x < 0 ? -magnitude : magnitude);
}

void showWindowPicture(bool inverted) {
    DisplayImageFile(state::window.mWin, PICTURE_3,
                     inverted ? "icon\\buho2.bmp" : "icon\\buho1.bmp");
}

// Equal limits are a window one value wide; NaN compares as not inverted.
void tidyEntry(int own, int other) {
    auto& j = state::judge;
    j.range_err = 0;
    const float x = tidyLimit(limitEntry(own), state::link.measure_mode);
    const float rest = limitEntry(other);
    setLimitEntry(own, x);
    const float lower = own == NUM_MIN ? x : rest;
    const float upper = own == NUM_MIN ? rest : x;
    if (lower > upper) j.range_err = 1;
    showWindowPicture(j.range_err != 0);
}

} // namespace

float tidyLimit(float x, uint8_t measure_mode) {
    x = cut(x, measure_mode);
    if (measure_mode == MODE_DC_X10) x = std::clamp(x, -kDcX10Bound, kDcX10Bound);
    return x;
}

float limitEntry(int id) {
    float v = 0.0f;
    GetCtrlVal(state::window.mWin, id, &v);
    return v;
}

void setLimitEntry(int id, float value) {
    SetCtrlVal(state::window.mWin, id, static_cast<double>(value));
}

void JUDG_value_Scan1() {
    tidyEntry(NUM_MIN, NUM_MAX);
}

void JUDG_value_Scan2() {
    tidyEntry(NUM_MAX, NUM_MIN);
}
