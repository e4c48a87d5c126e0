// A colour-keyed source encoded once as the runs of pixels that show (their raw value outside
// the key), row by row. Most of a sprite is key colour: a keyed blit then copies only the runs,
// each with one wide move, instead of testing every pixel.
#pragma once

#include <vector>

#include "pixels.h"
#include "win32.h"

namespace platform::directdraw {

class OpaqueSpans {
 public:
  OpaqueSpans(const PixelView& source, const DDCOLORKEY& key);

  // Copies the shown pixels of `area` of `source` (the view the spans were made from) to the
  // target with the area's top-left corner at (x, y); the same pixels as copyPixelsKeyed.
  void copy(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area) const;

 private:
  struct Span {
    int32_t start;
    int32_t end;  // exclusive
  };
  template <class Pixel>
  void encode(const PixelView& source, Pixel low, Pixel high, Pixel bits);

  std::vector<Span> spans;
  std::vector<size_t> rowStarts;  // spans of row y: [rowStarts[y], rowStarts[y + 1])
};

}  // namespace platform::directdraw
