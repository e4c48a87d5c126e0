// Pixel work of the blits on views of one format. Areas are checked by the caller: they lie
// inside their views, and source and target do not share memory.
#pragma once

#include <optional>

#include "pixels.h"
#include "win32.h"

namespace platform::directdraw {

// Writes the raw pixel value into every pixel of `area`.
void fillPixels(const PixelView& target, const RECT& area, uint32_t value);

// A whole fill and a whole copy that write the padding after each row too, as one run in place
// of one a row: only for memory whose padding is the surface's own, never a program's. The
// copy's views have the same size and pitch.
void fillPadded(const PixelView& target, uint32_t value);
void copyPadded(const PixelView& target, const PixelView& source);

// Copies `area` of the source to the target with its top-left corner at (x, y).
void copyPixels(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area);

// As copyPixels, except that target pixels stay where the source pixel's raw value lies in
// [key.dwColorSpaceLowValue, key.dwColorSpaceHighValue]. Keys compare a pixel's keyedBits.
void copyPixelsKeyed(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area,
                     const DDCOLORKEY& key);

// As copyPixels, but only onto target pixels whose value lies in `destinationKey`'s range,
// and of those only where the source pixel lies outside `sourceKey`'s, when there is one.
void copyPixelsOntoKey(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area,
                       const DDCOLORKEY& destinationKey, const std::optional<DDCOLORKEY>& sourceKey);

// Whether convertPixels goes from `source` to `target`: 8-bit pixels through their palette
// into any RGB format, and ARGB8888 and XRGB8888 into each other, as the platform converts.
bool converts(PixelFormat source, PixelFormat target);
// Writes `area` of the source, converted, into the target from its top-left corner; alpha
// and the X byte become opaque.
void convertPixels(const PixelView& target, const PixelView& source, const RECT& area);

// Scales `sourceArea` onto `targetArea` (each target pixel takes the source pixel its centre
// falls on) and writes only the target pixels inside `clip`, a part of `targetArea`.
void stretchPixels(const PixelView& target, const RECT& targetArea, const RECT& clip, const PixelView& source,
                   const RECT& sourceArea);

}  // namespace platform::directdraw
