// The layer's pixel formats as DirectDraw describes them in a DDPIXELFORMAT.
#pragma once

#include "pixels.h"
#include "win32.h"

namespace platform::directdraw {

// The format of a display mode of that many bits per pixel.
PixelFormat formatOfDisplayBits(int32_t bitsPerPixel);

DDPIXELFORMAT describeFormat(PixelFormat format);
// False when the description names a format the layer cannot hold.
bool formatFromDescription(const DDPIXELFORMAT& description, PixelFormat& format);

// The bits of a pixel value that the format stores.
uint32_t pixelValueMask(PixelFormat format);

}  // namespace platform::directdraw
