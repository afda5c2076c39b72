#include "platform/ui/control_values.h"

#include <algorithm>

namespace ui {

bool writeNumber(Control& c, double value) {
    switch (c.kind) {
    case Kind::Numeric:
        c.value = value;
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

void fitToRange(Control& c) {
    if (c.kind == Kind::Numeric && c.maxValue >= c.minValue)
        c.value = std::clamp(c.value, c.minValue, c.maxValue);
}

} // namespace ui
