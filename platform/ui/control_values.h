// The model's rule for the values of controls, one for the program's writes and the
// operator's input alike.
#pragma once

#include "platform/ui/panel_model.h"

namespace ui {

enum class Writer { Program, Operator };

// A numeric holds a value its range admits, else the nearest bound; a range whose maximum lies
// below its minimum admits every value. A value the program writes outside the range is kept
// waiting until a range admits it; operator input is simply held to the range. A check box or
// radio button holds 1 for any value that is not 0. False for a control that holds no number.
bool writeNumber(Control& c, double value, Writer who = Writer::Program);
// After a change of range: a waiting value comes back as far as the range admits it; a value the
// control held before moves to the nearest bound of the new range and stays there.
void fitToRange(Control& c);

} // namespace ui
