// Shapes rasterised onto a canvas: boxes, ellipses, lines and the stamp a pen leaves at each
// point. Coordinates are device pixels; everything is clipped to the canvas.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "canvas.h"

namespace platform::gdi {

// A box of pixels: left and top inside, right and bottom outside.
struct Box {
  int64_t left, top, right, bottom;
  bool empty() const { return right <= left || bottom <= top; }
};

// The pixels between `from` and `to`: `from` inside, `to` outside, in either order
// (10 to 6 covers 7 to 10), as GDI reads a rectangle's edges.
void spanBetween(int64_t from, int64_t to, int64_t& low, int64_t& high);

// Raw values repeated across the canvas from an origin, as a hatched or patterned brush lays
// its cells; a cell not drawn leaves its pixels alone.
struct PaintTile {
  int width = 0, height = 0;
  int64_t originX = 0, originY = 0;
  std::vector<uint32_t> raw;
  std::vector<uint8_t> drawn;
};

// What a shape does to each pixel it covers: `raw`, or the tile's cell over the pixel, set or
// XORed in.
struct PixelPaint {
  enum class Mode : uint8_t { Set, Xor };
  PixelPaint() = default;
  PixelPaint(Mode mode, uint32_t raw) : mode(mode), raw(raw) {}

  Mode mode = Mode::Set;
  uint32_t raw = 0;
  std::shared_ptr<const PaintTile> tile;
};

struct Point {
  int64_t x, y;
};

// The raw value `paint` puts at (x, y); false where its tile leaves the pixel alone.
bool rawAt(const PixelPaint& paint, int64_t x, int64_t y, uint32_t& raw);
void paintPixel(const Canvas& canvas, int64_t x, int64_t y, const PixelPaint& paint);
void paintBox(const Canvas& canvas, const Box& box, const PixelPaint& paint);
// Every pixel whose centre lies inside the ellipse that fits `box`.
void paintEllipse(const Canvas& canvas, const Box& box, const PixelPaint& paint);
// The ellipse of `outer` less the ellipse of `inner`.
void paintEllipseRing(const Canvas& canvas, const Box& outer, const Box& inner, const PixelPaint& paint);
// The pixels of that ring on the canvas in order around it: counter-clockwise on the screen,
// from its right.
std::vector<Point> ellipseRingAround(const Canvas& canvas, const Box& outer, const Box& inner);

// A pen `width` pixels across at (x, y): the point itself when 1, a square around it otherwise,
// its corners rounded off from 3 on.
void stampPen(const Canvas& canvas, int64_t x, int64_t y, int width, const PixelPaint& paint);
// The points from (x0, y0) to (x1, y1), one a step along the longer axis; the last one is
// included only when `withLast`.
template <class Visit>
void walkLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool withLast, Visit visit) {
  int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
  int64_t stepX = x1 >= x0 ? 1 : -1, stepY = y1 >= y0 ? 1 : -1;
  bool alongX = dx >= dy;
  int64_t major = alongX ? dx : dy, minor = alongX ? dy : dx;
  int64_t error = major / 2;
  int64_t x = x0, y = y0;
  for (int64_t step = 0; step < major + (withLast ? 1 : 0); ++step) {
    visit(x, y);
    error -= minor;
    if (error < 0) {
      error += major;
      if (alongX) y += stepY; else x += stepX;
    }
    if (alongX) x += stepX; else y += stepY;
  }
}

}  // namespace platform::gdi
