// The pixel memory of one surface, laid out as the platform does: rows of `pitch` bytes,
// each a multiple of 8.
#pragma once

#include <vector>

#include "pixels.h"
#include "win32.h"

namespace platform::directdraw {

struct SurfaceMemory {
  int32_t width = 0;
  int32_t height = 0;
  PixelFormat format = PixelFormat::Rgb565;
  int32_t pitch = 0;
  std::vector<uint8_t> bytes;

  PixelView view(const PaletteColor* palette);
};

// DDERR_OUTOFMEMORY when it cannot be had; the new memory is zero.
HRESULT allocateSurfaceMemory(DWORD width, DWORD height, PixelFormat format, SurfaceMemory& memory);

}  // namespace platform::directdraw
