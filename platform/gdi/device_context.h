// A device context: where drawing goes (the bitmap selected into a memory DC, a DirectDraw
// surface's memory, or the screen, which keeps nothing) and the state that drawing uses.
#pragma once

#include "bitmap.h"
#include "font.h"
#include "pixels.h"

namespace platform::gdi {

class DeviceContext : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::DeviceContext;
  enum class Target : uint8_t { Memory, Surface, Screen };

  explicit DeviceContext(Target target);
  ~DeviceContext() override;

  // Where pixels go; false when the target has no memory (the screen).
  bool canvas(Canvas& out) const;

  // Replace the selected bitmap or font; return the previous one.
  Bitmap* selectBitmap(Bitmap* bitmap);
  Font* selectFont(Font* font);

  const Target target;
  Bitmap* bitmap = nullptr;  // Memory
  PixelView surface = {};    // Surface
  Font* font;
  COLORREF backgroundColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int backgroundMode = OPAQUE;
};

}  // namespace platform::gdi
