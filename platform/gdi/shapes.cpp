/*
 * Fills boxes and ellipses, and stamps pens, by cutting shapes into pixels that all end in
 * paintPixel, which clips, looks up the paint's value and sets or XORs it. Ellipses go row by row
 * through ellipseRow and forEachRingPixel, whose half-open spans are either painted at once or
 * collected and sorted by angle for dashed outlines. No state is kept between calls.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace platform::gdi {
namespace {

// The remainder takes the dividend's sign, so a negative one is shifted up: position -3 with
// origin 0 and size 8 gives cell 5, and tiles continue unbroken left of and above their origin.
int64_t cellOf(int64_t position, int64_t origin, int size) {
  int64_t cell = (position - origin) % size;
  return cell < 0 ? cell + size : cell;
}

void paintRow(const Canvas& canvas, int64_t y, int64_t left, int64_t right, const PixelPaint& paint) {
  if (y < 0 || y >= canvas.height) return;
  // Clamping the bounds first keeps the loop within the canvas width however large the shape is.
  for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(right, canvas.width); ++x)
    paintPixel(canvas, x, y, paint);
}

// The pixels of row `y` whose centres lie inside the ellipse of `box`, as [left, right).
bool ellipseRow(const Box& box, int64_t y, int64_t& left, int64_t& right) {
  if (box.empty() || y < box.top || y >= box.bottom) return false;
  double radiusX = (box.right - box.left) / 2.0, radiusY = (box.bottom - box.top) / 2.0;
  double centreX = (box.left + box.right) / 2.0, centreY = (box.top + box.bottom) / 2.0;
  double fromCentre = (y + 0.5 - centreY) / radiusY;
  // Rounding could push the difference just below zero, where the square root would give NaN.
  double half = radiusX * std::sqrt(std::max(0.0, 1.0 - fromCentre * fromCentre));
  // Pixel x counts when x + 0.5 lies within centreX ± half. For a 4 x 4 box at 0, row 0 has half
  // about 1.32, giving [1, 3).
  left = static_cast<int64_t>(std::ceil(centreX - half - 0.5));
  right = static_cast<int64_t>(std::floor(centreX + half - 0.5)) + 1;
  return right > left;
}

// Each row of the ring on the canvas, as [left, right) (not clipped to the canvas's width).
template <class Visit>
void forEachRingPixel(const Canvas& canvas, const Box& outer, const Box& inner, Visit visit) {
  for (int64_t y = std::max<int64_t>(outer.top, 0); y < std::min<int64_t>(outer.bottom, canvas.height); ++y) {
    int64_t left, right, innerLeft, innerRight;
    if (!ellipseRow(outer, y, left, right)) continue;
    if (!ellipseRow(inner, y, innerLeft, innerRight)) {
      visit(y, left, right);
      continue;
    }
    // Either side may be empty. With the hole inside the outer ellipse no pixel is visited twice,
    // which XOR paint relies on.
    visit(y, left, innerLeft);
    visit(y, innerRight, right);
  }
}

}  // namespace

bool rawAt(const PixelPaint& paint, int64_t x, int64_t y, uint32_t& raw) {
  const PaintTile* tile = paint.tile.get();
  if (tile == nullptr) {
    raw = paint.raw;
    return true;
  }
  // Cells are stored row by row: with an 8 x 8 tile at origin 0, pixel (10, -1) reads cell 7 * 8 +
  // 2 = 58.
  size_t cell = static_cast<size_t>(cellOf(y, tile->originY, tile->height) * tile->width +
                                    cellOf(x, tile->originX, tile->width));
  raw = tile->raw[cell];
  return tile->drawn[cell] != 0;
}

void paintPixel(const Canvas& canvas, int64_t x, int64_t y, const PixelPaint& paint) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  uint32_t raw;
  if (!rawAt(paint, x, y, raw)) return;
  auto px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
  writeRaw(canvas, px, py, paint.mode == PixelPaint::Mode::Set ? raw : readRaw(canvas, px, py) ^ raw);
}

void spanBetween(int64_t from, int64_t to, int64_t& low, int64_t& high) {
  if (from <= to) {
    low = from;
    high = to;
  } else {
    // The bounds move up by one because `from` stays inside: 10 to 6 gives low 7, high 11. Equal
    // ends give an empty span.
    low = to + 1;
    high = from + 1;
  }
}

void paintBox(const Canvas& canvas, const Box& box, const PixelPaint& paint) {
  for (int64_t y = std::max<int64_t>(box.top, 0); y < std::min<int64_t>(box.bottom, canvas.height); ++y)
    paintRow(canvas, y, box.left, box.right, paint);
}

void paintEllipse(const Canvas& canvas, const Box& box, const PixelPaint& paint) {
  // An empty inner box has no rows, so the ring is the full ellipse.
  paintEllipseRing(canvas, box, Box{0, 0, 0, 0}, paint);
}

void paintEllipseRing(const Canvas& canvas, const Box& outer, const Box& inner, const PixelPaint& paint) {
  forEachRingPixel(canvas, outer, inner,
                   [&](int64_t y, int64_t left, int64_t right) { paintRow(canvas, y, left, right, paint); });
}

std::vector<Point> ellipseRingAround(const Canvas& canvas, const Box& outer, const Box& inner) {
  std::vector<Point> ring;
  forEachRingPixel(canvas, outer, inner, [&](int64_t y, int64_t left, int64_t right) {
    for (int64_t x = std::max<int64_t>(left, 0); x < std::min<int64_t>(right, canvas.width); ++x) ring.push_back({x, y});
  });
  // By the angle of each pixel's centre, the ellipse squeezed to a circle; up is counter-clockwise.
  double centreX = (outer.left + outer.right) / 2.0, centreY = (outer.top + outer.bottom) / 2.0;
  double radiusX = (outer.right - outer.left) / 2.0, radiusY = (outer.bottom - outer.top) / 2.0;
  auto angle = [&](const Point& p) {
    // Rows grow downward, hence the negated y; negative angles gain a full turn so that the order
    // starts at the right.
    double a = std::atan2(-(p.y + 0.5 - centreY) / radiusY, (p.x + 0.5 - centreX) / radiusX);
    return a < 0 ? a + 6.283185307179586 : a;
  };
  std::stable_sort(ring.begin(), ring.end(), [&](const Point& a, const Point& b) { return angle(a) < angle(b); });
  return ring;
}

void stampPen(const Canvas& canvas, int64_t x, int64_t y, int width, const PixelPaint& paint) {
  // Even widths reach one pixel further left and up: 4 covers -2 to 1. The outline boxes in
  // shape_calls.cpp use the same split and must stay in step.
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
