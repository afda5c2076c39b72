#include "platform/ui/control_values.h"

#include <algorithm>

namespace ui {

namespace {

bool admits(const Control& c, double v) {
    return c.maxValue < c.minValue || (c.minValue <= v && v <= c.maxValue);
}

double nearestAdmitted(const Control& c, double v) {
    return admits(c, v) ? v : std::clamp(v, c.minValue, c.maxValue);
}

} // namespace

bool writeNumber(Control& c, double value, Writer who) {
    switch (c.kind) {
    case Kind::Numeric:
        c.value = nearestAdmitted(c, value);
        c.written = who == Writer::Program ? value : c.value;
        return true;
    case Kind::CheckBox:
    case Kind::RadioButton:
        c.value = value != 0 ? 1 : 0;
        return true;
    default:
        return false;
    }
}

// The program writes a value before it widens the range that will admit it, so such a value
// waits for its range. A value the control held, though, is cut by a narrower range for good,
// as an operator would see it: widening again does not bring back a number nobody typed.
void fitToRange(Control& c) {
    if (c.kind != Kind::Numeric) return;
    const bool held = c.written == c.value;
    c.value = nearestAdmitted(c, c.written);
    if (held) c.written = c.value;
}

} // namespace ui
