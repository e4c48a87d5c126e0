// Brushes and pens: what shapes are filled and outlined with. A brush is solid, hatched (an
// 8 x 8 figure in its colour over the DC's background) or a pattern (the colours of a bitmap, or
// the DC's text and background colours for a monochrome one), laid from the DC's brush origin;
// the null brush and the null pen draw nothing.
#pragma once

#include <vector>

#include "canvas.h"
#include "gdi_object.h"
#include "host/gdi.h"
#include "shapes.h"

namespace platform::gdi {

class DeviceContext;

class Brush : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Brush;

  explicit Brush(const LOGBRUSH& logical, bool stock = false) : GdiObject(objectKind, stock), logical(logical) {}
  // A pattern brush: the colours of its bitmap as it was when the brush was made, rows from the
  // top. A monochrome device bitmap's black and white stand for the DC's text and background colours.
  Brush(const LOGBRUSH& logical, int32_t width, int32_t height, std::vector<COLORREF> pattern, bool monochrome)
      : GdiObject(objectKind), logical(logical), patternWidth(width), patternHeight(height),
        pattern(std::move(pattern)), monochrome(monochrome) {}
  // The stock brush WHITE_BRUSH to DC_BRUSH, or null for another index.
  static Brush* stock(int index);

  const LOGBRUSH logical;
  const int32_t patternWidth = 0, patternHeight = 0;
  const std::vector<COLORREF> pattern;
  const bool monochrome = false;
};

class Pen : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Pen;

  explicit Pen(const LOGPEN& logical, bool stock = false) : GdiObject(objectKind, stock), logical(logical) {}
  // The stock pen WHITE_PEN, BLACK_PEN, NULL_PEN or DC_PEN, or null for another index.
  static Pen* stock(int index);

  // Pixels across; a width of 0 is the one-pixel cosmetic pen.
  int width() const { return logical.lopnWidth.x < 1 ? 1 : logical.lopnWidth.x; }
  // The lengths of the drawn and left runs of a one-pixel pen's style, in points along its
  // path, drawn first; empty for a solid line (a wider pen draws every style solid).
  const std::vector<int>& dashes() const;

  const LOGPEN logical;
};

// How a brush paints in `dc` onto `canvas`, false for a hollow brush. A handle may also be a
// system colour index + 1, as FillRect and window classes take them.
bool brushPaint(const DeviceContext& dc, HBRUSH handle, const Canvas& canvas, PixelPaint& paint);
bool selectedBrushPaint(const DeviceContext& dc, const Canvas& canvas, PixelPaint& paint);
// The colour of the pen selected into `dc`, false when it draws nothing.
bool penColor(const DeviceContext& dc, COLORREF& color);

}  // namespace platform::gdi
