// What a pen leaves along a path, point by point: its colour, and for a dashed one-pixel pen
// the gaps of its style, in the DC's background colour where the background is opaque. The
// style's runs go on from point to point for as long as one stroke lasts.
#pragma once

#include <vector>

#include "canvas.h"
#include "shapes.h"

namespace platform::gdi {

class DeviceContext;

class PenStroke {
 public:
  PenStroke(const DeviceContext& dc, const Canvas& canvas);

  // False for the null pen.
  bool drawn() const { return drawn_; }
  bool dashed() const { return !dashes.empty(); }
  int width() const { return width_; }
  const PixelPaint& ink() const { return ink_; }
  // The next point of the path.
  void stamp(int64_t x, int64_t y);

 private:
  const Canvas& canvas;
  bool drawn_;
  int width_;
  PixelPaint ink_, gap;
  bool gapDrawn;
  const std::vector<int>& dashes;
  size_t run = 0;
  int intoRun = 0;
};

}  // namespace platform::gdi
