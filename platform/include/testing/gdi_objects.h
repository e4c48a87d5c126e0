// Test seam: how many GDI objects (bitmaps, fonts, brushes, pens, device contexts) the program made are still
// alive, to find handles that are never given back. Stock objects do not count. Host builds only.
#pragma once

#include <cstddef>

namespace platform::testing {

size_t liveGdiObjectCount();

}  // namespace platform::testing
