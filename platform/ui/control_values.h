// The model's rule for the values of controls, one for the program's writes and the
// operator's input alike.
#pragma once

#include "platform/ui/panel_model.h"

namespace ui {

// A numeric remembers the value written last and holds it wherever its range admits it, else
// the nearest bound; a range whose maximum lies below its minimum admits every value. A check
// box or radio button holds 1 for any value that is not 0. False for a control that holds no
// number.
bool writeNumber(Control& c, double value);
// After a change of range: the value written last comes back as far as the range admits it.
void fitToRange(Control& c);

} // namespace ui
