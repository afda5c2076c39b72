// The model's rule for the values of controls, one for the program's writes and the
// operator's input alike.
#pragma once

#include "platform/ui/panel_model.h"

namespace ui {

// A numeric takes the nearest bound of its range for a value outside it; a range whose maximum
// lies below its minimum admits every value. A check box or radio button holds 1 for any value
// that is not 0. False for a control that holds no number.
bool writeNumber(Control& c, double value);
// After a change of range: the value moves into it.
void fitToRange(Control& c);

} // namespace ui
