// Where one GDI call draws or reads, for as long as the call lasts. A memory DC's is its
// bitmap. A window's DC draws on the screen (screen_surface.h) at the window's client area,
// clipped to it, so that it writes the same pixels the primary shows there; what the call drew
// is shown when it ends. A window's DC with no window is the whole screen's.
#pragma once

#include <cstdint>
#include <memory>

#include "canvas.h"
#include "device_context.h"
#include "pixels.h"

namespace platform::gdi {

class DrawingTarget {
 public:
  enum class Access : uint8_t { Read, Draw };

  explicit DrawingTarget(const DeviceContext& dc, Access access = Access::Draw);
  ~DrawingTarget();
  DrawingTarget(const DrawingTarget&) = delete;
  DrawingTarget& operator=(const DrawingTarget&) = delete;

  // False where nothing can be drawn: the window is hidden, off the screen, or no primary shows.
  explicit operator bool() const { return ready; }
  // In the DC's own coordinates: the client area's corner is (0, 0).
  const Canvas& canvas() const { return target; }

 private:
  void onScreen(const DeviceContext& dc);

  Canvas target;
  bool ready = false;
  bool draws;
  // A window's DC: the part of the client area on the screen (screen coordinates), where the
  // client area's corner lies, and the screen's pixels there.
  RECT onScreenPart{};
  RECT drawnPart{};  // of onScreenPart, what the DC's clip leaves
  POINT clientCorner{};
  PixelView screen{};
  // A client area reaching past the screen's edge, or clipped, is drawn in a copy of the
  // client area's size, its part on the screen copied in before and its drawn part out after.
  std::unique_ptr<uint8_t[]> partlyOffScreen;
};

}  // namespace platform::gdi
