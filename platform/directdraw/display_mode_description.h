// A display mode as GetDisplayMode and EnumDisplayModes describe it in a DDSURFACEDESC2.
#pragma once

#include "display_backend.h"
#include "win32.h"

namespace platform::directdraw {

// Keeps the caller's dwSize; `rate` 0 says the rate is not given.
void describeMode(const DisplayMode& mode, DWORD rate, DDSURFACEDESC2& description);

}  // namespace platform::directdraw
