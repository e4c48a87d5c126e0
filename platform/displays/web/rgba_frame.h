// Frames as a canvas takes them: bytes red, green, blue, alpha in memory order.
#pragma once

#include <cstdint>
#include <vector>

#include "pixels.h"

namespace platform::displays {

// Converts `view` (any display format) into `out`, one opaque RGBA pixel per pixel.
void convertToRgba(const PixelView& view, std::vector<uint32_t>& out);

}  // namespace platform::displays
