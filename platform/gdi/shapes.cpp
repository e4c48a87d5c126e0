/*
 * Boxes, ellipses and pen stamps become single pixel writes on a canvas. Boxes and ellipses are
 * cut into rows, each a half-open span, and both these spans and the stamps end in paintPixel,
 * which drops points off the canvas and then sets or XORs the raw value. Coordinates stay 64-bit
 * until that bounds check, so a shape may reach far outside the canvas.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {
namespace {

void paintPixel(const Canvas& canvas, int64_t x, int64_t y, PixelPaint paint) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
  uint32_t raw = paint.mode == PixelPaint::Mode::Set ? paint.raw : readRaw(canvas, px, py) ^ paint.raw;
  writeRaw(canvas, px, py, raw);
}

void paintRow(const Canvas& canvas, int64_t y, int64_t left, int64_t right, PixelPaint paint) {
  if (y < 0 || y >= canvas.height) return;
  for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(right, canvas.width); ++x)
    paintPixel(canvas, x, y, paint);
}

// The pixels of row `y` whose centres lie inside the ellipse of `box`, as [left, right).
bool ellipseRow(const Box& box, int64_t y, int64_t& left, int64_t& right) {
  // An empty box must leave here, as its zero radius would be a divisor below.
  if (box.empty() || y < box.top || y >= box.bottom) return false;
  double radiusX = (box.right - box.left) / 2.0, radiusY = (box.bottom - box.top) / 2.0;
  double centreX = (box.left + box.right) / 2.0, centreY = (box.top + box.bottom) / 2.0;
  double fromCentre = (y + 0.5 - centreY) / radiusY;
  double half = radiusX * std::sqrt(std::max(0.0, 1.0 - fromCentre * fromCentre));
  // The half pixel turns centres into indices: in a 4 by 4 box at 0, row 0 has half = 1.32, so
  // left = ceil(0.18) = 1 and right = floor(2.82) + 1 = 3.
  left = static_cast<int64_t>(std::ceil(centreX - half - 0.5));
  right = static_cast<int64_t>(std::floor(centreX + half - 0.5)) + 1;
  return right > left;
}

}  // namespace

void spanBetween(int64_t from, int64_t to, int64_t& low, int64_t& high) {
  if (from <= to) {
    low = from;
    high = to;
  } else {
    low = to + 1;
    high = from + 1;
  }
}

void paintBox(const Canvas& canvas, const Box& box, PixelPaint paint) {
  for (int64_t y = std::max<int64_t>(box.top, 0); y < std::min<int64_t>(box.bottom, canvas.height); ++y)
    paintRow(canvas, y, box.left, box.right, paint);
}

void paintEllipse(const Canvas& canvas, const Box& box, PixelPaint paint) {
  // An empty inner box has no rows, so each row is painted whole.
  paintEllipseRing(canvas, box, Box{0, 0, 0, 0}, paint);
}

void paintEllipseRing(const Canvas& canvas, const Box& outer, const Box& inner, PixelPaint paint) {
  for (int64_t y = std::max<int64_t>(outer.top, 0); y < std::min<int64_t>(outer.bottom, canvas.height); ++y) {
    int64_t left, right, innerLeft, innerRight;
    if (!ellipseRow(outer, y, left, right)) continue;
    if (!ellipseRow(inner, y, innerLeft, innerRight)) {
      paintRow(canvas, y, left, right, paint);
      continue;
    }
    // The two spans skip the hole and never overlap, so Xor flips each pixel once.
    paintRow(canvas, y, left, innerLeft, paint);
    paintRow(canvas, y, innerRight, right, paint);
  }
}

void stampPen(const Canvas& canvas, int64_t x, int64_t y, int width, PixelPaint paint) {
  // Even widths reach one pixel further left and up: 4 gives -2 to 1, 3 gives -1 to 1.
  int low = -(width / 2), high = (width - 1) / 2;
  for (int dy = low; dy <= high; ++dy) {
    for (int dx = low; dx <= high; ++dx) {
      bool corner = (dx == low || dx == high) && (dy == low || dy == high);
      if (corner && width >= 3) continue;
      paintPixel(canvas, x + dx, y + dy, paint);
    }
  }
}

}  // namespace platform::gdi
