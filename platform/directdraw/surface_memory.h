// The pixel memory of one surface, laid out as the platform does: rows of `pitch` bytes,
// each a multiple of 8; or memory the program lends, with its own pitch.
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
  // The program's memory (DDSD_LPSURFACE); null while the surface owns `bytes`.
  uint8_t* clientBits = nullptr;

  uint8_t* bits() { return clientBits ? clientBits : bytes.data(); }
  PixelView view(const PaletteColor* palette);
};

// DDERR_OUTOFMEMORY when it cannot be had; the new memory is zero.
HRESULT allocateSurfaceMemory(DWORD width, DWORD height, PixelFormat format, SurfaceMemory& memory);

// The program's memory as the surface's: DDERR_INVALIDPARAMS unless `bits` is there and the
// pitch is positive, a multiple of 4 and holds a row.
HRESULT borrowClientMemory(DWORD width, DWORD height, PixelFormat format, void* bits, LONG pitch,
                           SurfaceMemory& memory);

}  // namespace platform::directdraw
