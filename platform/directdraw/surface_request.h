// What CreateSurface is asked for, checked the way the platform checks a DDSURFACEDESC2:
// caps that go together, size and pixel format, colour keys, and memory the program lends.
#pragma once

#include <optional>

#include "display_backend.h"
#include "pixels.h"
#include "win32.h"

namespace platform::directdraw {

struct SurfaceRequest {
  DWORD caps = 0;  // as the new surface reports them
  DWORD width = 0;
  DWORD height = 0;
  PixelFormat format = PixelFormat::Rgb565;
  DWORD backBuffers = 0;  // > 0: the front of a flipping chain
  std::optional<DDCOLORKEY> colorKeys[4];  // in the order of colorKeyKinds
  void* clientBits = nullptr;  // DDSD_LPSURFACE: the program's memory, rows of clientPitch bytes
  LONG clientPitch = 0;
  // Asked into system memory, or lent by the program: kept through a change of mode or owner.
  bool systemMemory = false;
  // Asked into video memory, or a texture the platform manages: its memory cannot be replaced.
  bool placedByPlatform = false;
};

// DD_OK with `request` filled, or the platform's answer for a description it refuses. The
// display shows `mode`; `exclusive`: the object holds it exclusively.
HRESULT readSurfaceRequest(const DDSURFACEDESC2& description, const DisplayMode& mode, bool exclusive,
                           SurfaceRequest& request);

}  // namespace platform::directdraw
