// Brushes and pens: what shapes are filled and outlined with. Solid colours only (hatches and
// patterns are not drawn); the null brush and the null pen draw nothing.
#pragma once

#include "gdi_object.h"
#include "host/gdi.h"

namespace platform::gdi {

class DeviceContext;

class Brush : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Brush;

  explicit Brush(const LOGBRUSH& logical, bool stock = false) : GdiObject(objectKind, stock), logical(logical) {}
  // The stock brush WHITE_BRUSH to DC_BRUSH, or null for another index.
  static Brush* stock(int index);

  const LOGBRUSH logical;
};

class Pen : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Pen;

  explicit Pen(const LOGPEN& logical, bool stock = false) : GdiObject(objectKind, stock), logical(logical) {}
  // The stock pen WHITE_PEN, BLACK_PEN, NULL_PEN or DC_PEN, or null for another index.
  static Pen* stock(int index);

  // Pixels across; a width of 0 is the one-pixel cosmetic pen.
  int width() const { return logical.lopnWidth.x < 1 ? 1 : logical.lopnWidth.x; }

  const LOGPEN logical;
};

// The colour a brush paints in `dc`, false for a hollow brush. A handle may also be a system
// colour index + 1, as FillRect and window classes take them.
bool brushColor(const DeviceContext& dc, const Brush* brush, COLORREF& color);
bool brushColor(const DeviceContext& dc, HBRUSH handle, COLORREF& color);
// The colours of the brush and the pen selected into `dc`, false when they draw nothing.
bool selectedBrushColor(const DeviceContext& dc, COLORREF& color);
bool penColor(const DeviceContext& dc, COLORREF& color);

}  // namespace platform::gdi
