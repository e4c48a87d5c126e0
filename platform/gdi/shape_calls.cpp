// Shapes through a device context: rectangles and ellipses outlined in the pen and filled with
// the brush, lines in the pen, and PatBlt's raster operations of brush and destination.
#include <algorithm>
#include <optional>

#include "brush.h"
#include "device_context.h"
#include "drawing_target.h"
#include "host/gdi.h"
#include "pen_stroke.h"
#include "shapes.h"
#include "without_throwing.h"

using platform::gdi::Box;
using platform::gdi::Canvas;
using platform::gdi::DeviceContext;
using platform::gdi::DrawingTarget;
using platform::gdi::find;
using platform::gdi::PenStroke;
using platform::gdi::PixelPaint;
using platform::gdi::selectedBrushPaint;

namespace {

// A box whose edges are given in any order: `left`/`top` inside, `right`/`bottom` outside.
Box boxBetween(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  Box box;
  platform::gdi::spanBetween(left, right, box.left, box.right);
  platform::gdi::spanBetween(top, bottom, box.top, box.bottom);
  return box;
}

// The corners normalised, as Rectangle and Ellipse take them.
Box ordered(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// A shape's parts: the box the pen's centre runs along (right and bottom inside), the box of
// all it covers, and the part inside the outline that the brush fills. The pen lies on the
// shape's edge, or inside it for PS_INSIDEFRAME; without a pen the brush alone is a pixel smaller.
struct Outline {
  bool drawn;
  int width;
  Box path, outer, inside;
};

Outline outlineOf(const DeviceContext& dc, const Box& shape) {
  Outline outline;
  outline.drawn = dc.pen->logical.lopnStyle != PS_NULL;
  outline.width = dc.pen->width();
  int width = outline.width;
  Box path = {shape.left, shape.top, shape.right - 1, shape.bottom - 1};
  if (dc.pen->logical.lopnStyle == PS_INSIDEFRAME)
    path = {path.left + width / 2, path.top + width / 2, path.right - (width - 1) / 2, path.bottom - (width - 1) / 2};
  outline.path = path;
  outline.outer = {path.left - width / 2, path.top - width / 2, path.right + (width - 1) / 2 + 1,
                   path.bottom + (width - 1) / 2 + 1};
  outline.inside = {path.left + (width - 1) / 2 + 1, path.top + (width - 1) / 2 + 1, path.right - width / 2,
                    path.bottom - width / 2};
  if (!outline.drawn) outline.inside = path;
  return outline;
}

// Where a shape between the corners goes; `drawn` is false when nothing is to be drawn, and
// the call then answers `result`.
struct ShapeTarget {
  ShapeTarget(HDC handle, int left, int top, int right, int bottom)
      : dc(find<DeviceContext>(handle)), shape(ordered(left, top, right, bottom)), result(dc != nullptr) {
    if (dc != nullptr) drawing.emplace(*dc);
    drawn = drawing && *drawing && !shape.empty();
    if (drawn) canvas = drawing->canvas();
  }
  DeviceContext* dc;
  std::optional<DrawingTarget> drawing;
  Canvas canvas;
  Box shape;
  BOOL result;
  bool drawn;
};

}  // namespace

// Hatches and patterns are tiles made for the call, which can run out of memory.
int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  return platform::failingWithoutMemory(FALSE, [&] {
    auto* dc = find<DeviceContext>(handle);
    if (dc == nullptr || rect == nullptr) return FALSE;
    DrawingTarget target(*dc);
    const Canvas& canvas = target.canvas();
    PixelPaint paint;
    if (target && platform::gdi::brushPaint(*dc, brush, canvas, paint))
      paintBox(canvas, boxBetween(rect->left, rect->top, rect->right, rect->bottom), paint);
    return TRUE;
  });
}

BOOL WINAPI PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
  return platform::failingWithoutMemory(FALSE, [&] {
    auto* dc = find<DeviceContext>(handle);
    if (dc == nullptr) return FALSE;
    if (rop != PATCOPY && rop != PATINVERT && rop != DSTINVERT && rop != BLACKNESS && rop != WHITENESS) return FALSE;
    DrawingTarget target(*dc);
    if (!target) return TRUE;
    const Canvas& canvas = target.canvas();
    uint32_t everyBit = canvas.bitCount >= 32 ? 0xFFFFFFFFu : (1u << canvas.bitCount) - 1;
    PixelPaint paint;
    switch (rop) {
      case PATCOPY:
      case PATINVERT:
        // A hollow brush is no pattern at all.
        if (!selectedBrushPaint(*dc, canvas, paint)) return TRUE;
        paint.mode = rop == PATCOPY ? PixelPaint::Mode::Set : PixelPaint::Mode::Xor;
        break;
      case DSTINVERT:
        paint = {PixelPaint::Mode::Xor, everyBit};
        break;
      case BLACKNESS:
        paint = {PixelPaint::Mode::Set, 0};
        break;
      case WHITENESS:
        paint = {PixelPaint::Mode::Set, everyBit};
        break;
    }
    paintBox(canvas, boxBetween(x, y, static_cast<int64_t>(x) + width, static_cast<int64_t>(y) + height), paint);
    return TRUE;
  });
}

// The outline is one stroke from the top right corner, round counter-clockwise, so that a
// dashed pen's runs go on across the corners.
BOOL WINAPI Rectangle(HDC handle, int left, int top, int right, int bottom) {
  return platform::failingWithoutMemory(FALSE, [&] {
    ShapeTarget target(handle, left, top, right, bottom);
    const Box& shape = target.shape;
    // Too thin to hold an outline: nothing is drawn.
    if (!target.drawn || shape.right - shape.left < 2 || shape.bottom - shape.top < 2) return target.result;
    const Canvas& canvas = target.canvas;
    const DeviceContext* dc = target.dc;
    Outline outline = outlineOf(*dc, shape);
    PixelPaint paint;
    if (selectedBrushPaint(*dc, canvas, paint)) paintBox(canvas, outline.inside, paint);
    PenStroke stroke(*dc, canvas);
    if (!stroke.drawn()) return TRUE;
    const Box& path = outline.path;
    auto stamp = [&](int64_t x, int64_t y) { stroke.stamp(x, y); };
    platform::gdi::walkLine(path.right, path.top, path.left, path.top, false, stamp);
    platform::gdi::walkLine(path.left, path.top, path.left, path.bottom, false, stamp);
    platform::gdi::walkLine(path.left, path.bottom, path.right, path.bottom, false, stamp);
    platform::gdi::walkLine(path.right, path.bottom, path.right, path.top, false, stamp);
    return TRUE;
  });
}

// Without a pen the brush fills the whole ellipse. A dashed outline's runs start at its right
// and go round counter-clockwise.
BOOL WINAPI Ellipse(HDC handle, int left, int top, int right, int bottom) {
  return platform::failingWithoutMemory(FALSE, [&] {
    ShapeTarget target(handle, left, top, right, bottom);
    if (!target.drawn) return target.result;
    const Canvas& canvas = target.canvas;
    const DeviceContext* dc = target.dc;
    Outline outline = outlineOf(*dc, target.shape);
    Box inside = outline.drawn ? outline.inside : target.shape;
    PixelPaint paint;
    if (selectedBrushPaint(*dc, canvas, paint)) platform::gdi::paintEllipse(canvas, inside, paint);
    PenStroke stroke(*dc, canvas);
    if (!stroke.drawn()) return TRUE;
    if (!stroke.dashed()) {
      platform::gdi::paintEllipseRing(canvas, outline.outer, inside, stroke.ink());
      return TRUE;
    }
    for (const platform::gdi::Point& point : platform::gdi::ellipseRingAround(canvas, outline.outer, inside))
      stroke.stamp(point.x, point.y);
    return TRUE;
  });
}

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr) return FALSE;
  if (previous != nullptr) *previous = dc->position;
  dc->position = {x, y};
  return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC handle, LPPOINT position) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || position == nullptr) return FALSE;
  *position = dc->position;
  return TRUE;
}

// The styles' runs are made on their first use: a line that runs out of memory leaves the
// current position where it was.
BOOL WINAPI LineTo(HDC handle, int x, int y) {
  return platform::failingWithoutMemory(FALSE, [&] {
    auto* dc = find<DeviceContext>(handle);
    if (dc == nullptr) return FALSE;
    POINT from = dc->position;
    DrawingTarget target(*dc);
    if (target) {
      // Each line is a stroke of its own: a dashed pen starts its runs afresh.
      PenStroke stroke(*dc, target.canvas());
      // A one-pixel line stops short of its end; a wide one has round ends.
      if (stroke.drawn())
        platform::gdi::walkLine(from.x, from.y, x, y, stroke.width() > 1,
                                [&](int64_t px, int64_t py) { stroke.stamp(px, py); });
    }
    dc->position = {x, y};
    return TRUE;
  });
}
