#include "platform/ui/control_values.h"

#include <algorithm>

namespace ui {

bool writeNumber(Control& c, double value) {
    switch (c.kind) {
    case Kind::Numeric:
        c.written = value;
        fitToRange(c);
        return true;
    case Kind::CheckBox:
    case Kind::RadioButton:
        c.value = value != 0 ? 1 : 0;
        return true;
    default:
        return false;
    }
}

// The program may write a value before it widens the range that admits it, so the written
// value is kept and the range only decides what the control holds meanwhile.
void fitToRange(Control& c) {
    if (c.kind != Kind::Numeric) return;
    c.value = c.maxValue >= c.minValue ? std::clamp(c.written, c.minValue, c.maxValue) : c.written;
}

} // namespace ui
