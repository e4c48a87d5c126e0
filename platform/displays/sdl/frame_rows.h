// What both presenters do with a frame: SDL's name for its format, and areas converted into
// another format on the way to a texture or a window.
#pragma once

#include <SDL.h>

#include <vector>

#include "letterbox.h"
#include "pixels.h"
#include "host/base_types.h"

namespace platform::displays {

SDL_Rect sdlRect(const PlacedFrame& placed);

// SDL's format for a frame's pixels; palettised pixels are shown through 32-bit ones.
Uint32 sdlFormatOf(PixelFormat format);

// `area` of `frame` in SDL's `format`, its first pixel written at `out`, rows `outPitch`
// apart: through our own row converters, or, for formats they do not write, through 32 bits
// (held in `scratch`) and SDL's.
void convertArea(const PixelView& frame, const RECT& area, Uint32 format, uint8_t* out, int outPitch,
                 std::vector<uint32_t>& scratch);

RECT wholeOf(const PixelView& frame);

}  // namespace platform::displays
