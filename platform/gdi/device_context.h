// A device context: where drawing goes (the bitmap selected into a memory DC, which for a
// DirectDraw surface's DC is a section over the surface's memory, or the screen, which keeps
// nothing) and the state that drawing uses.
#pragma once

#include "bitmap.h"
#include "brush.h"
#include "font.h"
#include "logical_palette.h"

namespace platform::gdi {

class DeviceContext : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::DeviceContext;
  enum class Target : uint8_t { Memory, Screen };

  explicit DeviceContext(Target target);
  ~DeviceContext() override;

  // Where pixels go; false when the target has no memory (the screen).
  bool canvas(Canvas& out) const;

  // Replace the selected bitmap, font, brush, pen or palette; return the previous one.
  Bitmap* selectBitmap(Bitmap* bitmap);
  Font* selectFont(Font* font);
  Brush* selectBrush(Brush* brush);
  Pen* selectPen(Pen* pen);
  LogicalPalette* selectPalette(LogicalPalette* palette);

  const Target target;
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
};

}  // namespace platform::gdi
