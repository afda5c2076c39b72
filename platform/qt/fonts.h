// The design's font faces mapped to the installed ones.
#pragma once

#include "platform/ui/panel_model.h"

#include <QFont>

namespace qtfront {

// The design faces are not installed here: the nearest installed family, at the design's pixel
// size times the scale. One font per face, pixel size and weight, kept for the run, so that a
// view can tell a new font from the one it has by its address.
const QFont& panelFont(const ui::Font& font, double scale);

} // namespace qtfront
