// The design's font faces mapped to the installed ones.
#pragma once

#include "platform/ui/panel_model.h"

#include <QFont>

namespace qtfront {

// The design faces are not installed here: the nearest installed family, at the design's pixel
// size times the scale.
QFont panelFont(const ui::Font& font, double scale);

} // namespace qtfront
