#include "judgement/limit_tidy.h"

#include "judgement/judgement.h"
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/link_state.h"
#include "state/window_state.h"

#include <algorithm>

namespace {

// The nudge lifts a value typed as 12.2999 to 12.3 before the cut; the sum is a double that is
// rounded back to single precision.
float nudged(float x, uint8_t mode) {
    const double e = mode == MODE_DC_X10 ? 0.00001 : 0.0001;
    if (x > 0) return static_cast<float>(x + e);
    if (x < 0) return static_cast<float>(x - e);
    return x;
}

// Converting a double outside int32 (or NaN) to int32 is undefined, so such a value is kept.
bool fitsInt32(double v) {
    return v > -2147483649.0 && v < 2147483648.0;
}

// x times k is exact in double: a float has 24 significant bits, k at most 7.
float cut(float x, uint8_t mode) {
    const int k = mode == MODE_DC_X1 ? 10 : 100;
    const double scaled = static_cast<double>(x) * k;
    if (!fitsInt32(scaled)) return x;
    const auto n = static_cast<int32_t>(scaled);
    return static_cast<float>(static_cast<double>(n) / k);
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
    x = cut(nudged(x, measure_mode), measure_mode);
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
