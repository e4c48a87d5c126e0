// What both presenters do with a frame's rows: SDL's name for its format, and rows converted
// into another format on the way to a texture or a window.
#pragma once

#include <SDL.h>

#include <vector>

#include "letterbox.h"
#include "pixels.h"
#include "shown_frame.h"

namespace platform::displays {

SDL_Rect sdlRect(const PlacedFrame& placed);

// SDL's format for a frame's pixels; palettised pixels are shown through 32-bit ones.
Uint32 sdlFormatOf(PixelFormat format);

// Rows [rows.first, rows.last) of `frame` in SDL's `format`, written from `out` on (where
// row rows.first goes) with `outPitch`; `paletteRows` holds 8-bit rows made 32-bit first.
void convertRows(const PixelView& frame, RowSpan rows, Uint32 format, uint8_t* out, int outPitch,
                 std::vector<uint32_t>& paletteRows);

}  // namespace platform::displays
