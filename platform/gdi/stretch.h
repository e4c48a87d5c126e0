// Copying a rectangle of one canvas onto a rectangle of another, scaled by nearest-neighbour
// sampling and converted to the destination's format with GDI's colour matching, then
// combined with what the destination holds through a raster operation.
#pragma once

#include "canvas.h"
#include "host/gdi.h"
#include "shapes.h"

namespace platform::gdi {

// A rectangle given by origin and extent; a negative extent runs the other way (mirrors).
struct Extent {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// Pixels that fall outside either canvas are left alone. An operation with the brush takes it
// from `pattern`, laid on the destination; where its tile draws nothing the pixel stays.
void stretchCopy(const Canvas& source, const Extent& from, const Canvas& destination, const Extent& to,
                 DWORD rop = SRCCOPY, const PixelPaint* pattern = nullptr);

}  // namespace platform::gdi
