// Pixels of any display format as 0x00RRGGBB, the one form captures need, and rows of them
// in the formats the displays send to the screen.
#pragma once

#include <cstdint>

#include "host/base_types.h"
#include "pixels.h"

namespace platform::displays {

// Colour of one pixel value; 5-6-5 channels are widened by bit replication, as GDI reads them.
uint32_t xrgbOfPixel(const PixelView& view, uint32_t pixelValue);

// Converts `count` pixels of row `y` starting at column `x` into `out`.
void convertRowToXrgb(const PixelView& view, int32_t x, int32_t y, int32_t count, uint32_t* out);

// Rows [top, bottom) of columns [left, right) of `view` into `out` in `format` (Rgb565 or
// Xrgb8888, what screens and textures take), the area's first pixel at `out`, rows
// `outPitch` bytes apart. 5-6-5 widens by bit replication; 8-bit goes through the view's
// palette; alpha is dropped.
void convertArea(const PixelView& view, const RECT& area, PixelFormat format, uint8_t* out, int32_t outPitch);
// The same into what a canvas takes: bytes red, green, blue, then an opaque alpha.
void convertAreaToRgba(const PixelView& view, const RECT& area, uint8_t* out, int32_t outPitch);

}  // namespace platform::displays
