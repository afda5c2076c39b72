// The attributes of controls and panels as one table each: which field an attribute code reads
// and writes, of which type, and on which controls it exists. SetCtrlAttribute,
// GetCtrlAttribute and the panel attribute calls all go through these tables.
#pragma once

#include "platform/ui/panel_model.h"

#include <string>

namespace ui {

// Writes attribute `code` of a control or panel: 0, or a negative UiError (unknown code, or
// one the control lacks: UIE_BAD_ATTRIBUTE; a value of the wrong type: UIE_BAD_TYPE). An int
// goes into a floating-point attribute as well.
int setAttribute(Control& c, int code, int value);
int setAttribute(Control& c, int code, double value);
int setAttribute(Control& c, int code, const std::string& value);
int getAttribute(Control& c, int code, int& value);
int getAttribute(Control& c, int code, double& value);

int setAttribute(Panel& p, int code, int value);
int setAttribute(Panel& p, int code, const std::string& value);
int getAttribute(Panel& p, int code, int& value);

} // namespace ui
