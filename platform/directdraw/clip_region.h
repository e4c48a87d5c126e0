// A clip list as GDI keeps a region: rectangles in bands from the top, each band's rectangles
// side by side from the left, touching ones in a band merged, and a band that repeats the one
// above it merged into it.
#pragma once

#include <vector>

#include "win32.h"

namespace platform::directdraw {

std::vector<RECT> bandedRegion(const std::vector<RECT>& rectangles);

// The smallest rectangle around them all; empty for none.
RECT boundsOf(const std::vector<RECT>& rectangles);

}  // namespace platform::directdraw
