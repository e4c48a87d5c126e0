// Pixels of any display format as 0x00RRGGBB, the one form captures and 8-bit uploads need.
#pragma once

#include <cstdint>

#include "pixels.h"

namespace platform::displays {

// Colour of one pixel value; 5-6-5 channels are widened by bit replication, as GDI reads them.
uint32_t xrgbOfPixel(const PixelView& view, uint32_t pixelValue);

// Converts `count` pixels of row `y` starting at column `x` into `out`.
void convertRowToXrgb(const PixelView& view, int32_t x, int32_t y, int32_t count, uint32_t* out);

}  // namespace platform::displays
