// A device context: where drawing goes (the bitmap selected into a memory DC, which for a
// DirectDraw surface's DC is a section over the surface's memory, or a window's client area
// on the screen, drawing_target.h) and the state that drawing uses.
#pragma once

#include "bitmap.h"
#include "brush.h"
#include "font.h"
#include "logical_palette.h"

namespace platform::gdi {

class DeviceContext : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::DeviceContext;
  enum class Target : uint8_t { Memory, Window };

  explicit DeviceContext(Target target, HWND window = nullptr);
  ~DeviceContext() override;

  // A memory DC's pixels; false for a window's, which are drawn through a DrawingTarget.
  bool canvas(Canvas& out) const;

  // Replace the selected bitmap, font, brush, pen or palette; return the previous one.
  Bitmap* selectBitmap(Bitmap* bitmap);
  Font* selectFont(Font* font);
  Brush* selectBrush(Brush* brush);
  Pen* selectPen(Pen* pen);
  LogicalPalette* selectPalette(LogicalPalette* palette);

  const Target target;
  const HWND window;  // Window: null for the whole screen's DC
  Bitmap* bitmap = nullptr;  // Memory
  // The section a surface's DC was opened with: such a DC goes only through closeSurfaceDC.
  Bitmap* surfaceBitmap = nullptr;
  Font* font;
  Brush* brush;
  Pen* pen;
  COLORREF dcBrushColor = RGB(255, 255, 255);
  COLORREF dcPenColor = RGB(0, 0, 0);
  POINT position = {0, 0};  // where LineTo starts
  POINT brushOrigin = {0, 0};
  UINT textAlign = TA_LEFT | TA_TOP;
  LogicalPalette* palette;
  COLORREF backgroundColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int backgroundMode = OPAQUE;
  // BeginPaint's DC draws only inside the update rectangle (client coordinates).
  bool clipped = false;
  RECT clip = {0, 0, 0, 0};
};

}  // namespace platform::gdi
