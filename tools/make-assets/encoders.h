// File formats of the assets: Windows bitmaps and icons, and PCM wave sound.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace assets {

using Bytes = std::vector<uint8_t>;

// A 24-bit uncompressed BMP; the canvas's alpha is dropped.
Bytes encodeBmp(const Canvas& canvas);
// An ICO holding 32-bit images with their alpha and the matching 1-bit masks, at most 255
// pixels a side, so that a viewer can pick the size it shows.
Bytes encodeIco(const std::vector<Canvas>& images);
// A RIFF wave of 16-bit mono PCM.
Bytes encodeWav(const std::vector<int16_t>& samples, int sampleRate);

} // namespace assets
