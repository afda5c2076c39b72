// The program's images and its beep, drawn in code so that the build needs no binary files.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace assets {

// 10 x 21: the judgement window in order, a less-than-or-equal sign.
Canvas lessOrEqualSign();
// 10 x 21: the judgement window inverted, an exclamation mark on red.
Canvas warningSign();
// The record button's red dot, transparent around it, 32 x 32 first and then larger, for the
// button's sizes at M and L.
std::vector<Canvas> recordDot();
// 100 x 65: a raised button face; the caption lies over it as a text of its own.
Canvas buttonFace();
// The record button as it stands after a recording, so that it looks the same before the first:
// the face of 100 x 65, then the dot of recordDot() at its sizes.
std::vector<Canvas> recordButton();
// 285 x 30: the banner beside the product name.
Canvas banner();
// 32 x 32: a horseshoe magnet, N blue and S red as the polarity lamps show them.
Canvas magnet();
// size x size: the magnet on a rounded plate, transparent at the corners; the desktop's icon.
Canvas programIcon(int size);

constexpr int kBeepRate = 44100;
// 150 ms of a 2 kHz tone, faded in and out so that it does not click.
std::vector<int16_t> beep();

} // namespace assets
