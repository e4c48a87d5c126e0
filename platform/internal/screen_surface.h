// The screen as GDI and the window system see it. The host keeps no desktop of its own: while
// a primary shows, DirectDraw's memory of it is the screen, and a window's DC draws there.
#pragma once

#include "host/base_types.h"
#include "pixels.h"

namespace platform {

class ScreenSurface {
 public:
  virtual ~ScreenSurface() = default;

  // The screen's pixels, to draw on inside `area` (screen coordinates, on the screen);
  // false while no primary shows.
  virtual bool pixels(const RECT& area, PixelView& out) = 0;
  // `area` of them was drawn on: shown as any write to the primary is.
  virtual void drawn(const RECT& area) = 0;
  // `window` moved or changed size, its client area at `clientBefore` until now (screen
  // coordinates): its picture goes with it, as the platform copies a moved window's pixels,
  // and the display shows the part of the screen it now covers.
  virtual void windowPlaced(HWND window, const RECT& clientBefore) = 0;
  // A program holds the display exclusively: the primary is its own.
  virtual bool heldExclusively() const = 0;
};

// Null until DirectDraw made an object: then there is no screen to draw on.
ScreenSurface* screenSurface();
void setScreenSurface(ScreenSurface* screen);

}  // namespace platform
