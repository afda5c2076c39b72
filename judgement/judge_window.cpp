// The judgement window: the limit entries per measuring mode, their commits and the polarity
// determination. The stored limits follow the entries only at a commit.
#include "judgement/judgement.h"
#include "judgement/limit_tidy.h"
#include "link/protocol.h"
#include "panel/QV538_Monitor.h"
#include "platform/ui/userint.h"
#include "state/judge_state.h"
#include "state/window_state.h"

#include <cmath>

namespace {

constexpr double kWideBound = 3000.0;
constexpr double kAcFineBound = 1500.0;
constexpr int kDecimalsShown = 1;

void attribute(int id, int attr, double value) {
    SetCtrlAttribute(state::window.mWin, id, attr, value);
}

void precision(int id) {
    SetCtrlAttribute(state::window.mWin, id, ATTR_PRECISION, kDecimalsShown);
}

void range(int id, double lowest, double highest) {
    attribute(id, ATTR_MIN_VALUE, lowest);
    attribute(id, ATTR_MAX_VALUE, highest);
}

void polarityDetermination(uint8_t sel) {
    state::judge.Judge_sel = sel;
    SetCtrlVal(state::window.mWin, CKBOX_NS, sel != 0 ? 1 : 0);
    SetCtrlVal(state::window.mWin, CKBOX_NONE, sel != 0 ? 0 : 1);
}

// The values go in before the ranges change, so that the platform's numeric can give back a
// stored limit that a narrower mode before had to hold at its bound.
void entriesFromStoredLimits(bool magnitudes) {
    const auto& j = state::judge;
    setLimitEntry(NUM_MIN, magnitudes ? std::fabs(j.SVmin) : j.SVmin);
    setLimitEntry(NUM_MAX, magnitudes ? std::fabs(j.SVmax) : j.SVmax);
}

void dcWindow(double bound) {
    const bool signedValues = state::judge.Judge_sel != 0;
    entriesFromStoredLimits(!signedValues);
    const double lowest = signedValues ? -bound : 0.0;
    attribute(NUM_MIN, ATTR_MIN_VALUE, lowest);
    attribute(NUM_MAX, ATTR_MIN_VALUE, lowest);
    attribute(NUM_MIN, ATTR_MAX_VALUE, bound);
    attribute(NUM_MAX, ATTR_MAX_VALUE, bound);
    precision(NUM_MIN);
    precision(NUM_MAX);
}

// AC readings are magnitudes, so polarity determination goes off and stays off in DC after.
void acFineWindow() {
    polarityDetermination(0);
    entriesFromStoredLimits(true);
    for (const int id : {NUM_MIN, NUM_MAX}) {
        range(id, 0.0, kAcFineBound);
        precision(id);
    }
}

void commitEntry(int id, void (*tidy)(), float& stored) {
    tidy();
    stored = limitEntry(id);
}

} // namespace

void Judge_Area_set(uint8_t mode) {
    switch (mode) {
    case MODE_DC_X1:
        dcWindow(kWideBound);
        break;
    case MODE_DC_X10:
        dcWindow(double(kDcX10Bound));
        break;
    case MODE_AC_FINE:
        acFineWindow();
        break;
    default: // AC coarse keeps the window of the mode before
        break;
    }
    JUDG_value_Scan2();
}

int Judge_max_min1(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) commitEntry(NUM_MIN, JUDG_value_Scan1, state::judge.SVmin);
    return 0;
}

int Judge_max_min2(int, int, int event, void*, int, int) {
    if (event == EVENT_COMMIT) commitEntry(NUM_MAX, JUDG_value_Scan2, state::judge.SVmax);
    return 0;
}

// Each sets both boxes itself, so a click on the ticked box leaves it ticked.
int Judge_Select1(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) return 0;
    polarityDetermination(1);
    range(NUM_MIN, -kWideBound, kWideBound);
    range(NUM_MAX, -kWideBound, kWideBound);
    JUDG_value_Scan2();
    return 0;
}

int Judge_Select2(int, int, int event, void*, int, int) {
    if (event != EVENT_COMMIT) return 0;
    polarityDetermination(0);
    setLimitEntry(NUM_MIN, std::fabs(limitEntry(NUM_MIN)));
    setLimitEntry(NUM_MAX, std::fabs(limitEntry(NUM_MAX)));
    range(NUM_MIN, 0.0, kWideBound);
    range(NUM_MAX, 0.0, kWideBound);
    JUDG_value_Scan2();
    return 0;
}
