// GDI device contexts on DirectDraw surfaces: drawing through the returned HDC lands
// directly in the view's memory. DirectDraw's GetDC/ReleaseDC are built on these.
#pragma once

#include "host/base_types.h"
#include "pixels.h"

namespace platform::gdi {

// A new device context whose drawing surface is `target`; null for a view with no pixels.
// Memory that cannot be had is std::bad_alloc, with nothing made.
HDC openSurfaceDC(const PixelView& target);
void closeSurfaceDC(HDC dc);

}  // namespace platform::gdi
