// The program's icon for the desktop's menu: PNG, the format icon themes use.
#pragma once

#include "canvas.h"
#include "encoders.h"

namespace assets {

// An 8-bit RGBA PNG. The pixels go in stored deflate blocks: an icon is small, and the build
// then needs no compression library.
Bytes encodePng(const Canvas& canvas);

} // namespace assets
