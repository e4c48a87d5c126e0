// GDI's canvas straight over a DirectDraw view's memory, in the surface DC's colours.
#pragma once

#include "canvas.h"
#include "pixels.h"

namespace platform::gdi {

Canvas canvasOn(const PixelView& view);

}  // namespace platform::gdi
