// Frames as a canvas takes them: bytes red, green, blue, alpha in memory order.
#pragma once

#include <cstdint>

#include "pixels.h"
#include "shown_frame.h"

namespace platform::displays {

// Converts `rows` of `view` (any display format) into `out`, a frame of view.width x
// view.height opaque RGBA pixels; the other rows of `out` are left as they are.
void convertRowsToRgba(const PixelView& view, RowSpan rows, uint32_t* out);

}  // namespace platform::displays
