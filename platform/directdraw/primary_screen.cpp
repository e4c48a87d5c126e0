// GDI's screen is the newest primary: a window's DC draws into its pixels, and what it draws is
// shown as any write to the primary.
#include "primary_screen.h"

#include "adapter.h"
#include "screen_surface.h"
#include "surface.h"

namespace platform::directdraw {
namespace {

class PrimaryScreen final : public ScreenSurface {
 public:
  bool pixels(const RECT& area, PixelView& out) override {
    Surface* primary = Surface::newestPrimary();
    if (!primary) return false;
    out = primary->pixelsToDraw(area);
    return true;
  }
  void drawn(const RECT& area) override {
    if (Surface* primary = Surface::newestPrimary()) primary->drawn(area);
  }
  void windowPlaced(HWND window, const RECT& clientBefore) override {
    if (Surface* primary = Surface::newestPrimary()) primary->windowPlaced(window, clientBefore);
  }
  bool heldExclusively() const override { return exclusiveOwner() != nullptr; }
};

}  // namespace

void offerPrimaryAsScreen() {
  static PrimaryScreen screen;
  setScreenSurface(&screen);
}

}  // namespace platform::directdraw
