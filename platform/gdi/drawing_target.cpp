/*
 * Gives a drawing call a canvas for as long as the DrawingTarget lives. A memory DC yields its
 * bitmap's pixels; a window that is unclipped and wholly on the screen yields the screen's own
 * pixels; other visible windows get a temporary copy of their client area. The destructor puts the
 * drawn part of such a copy back and reports the changed rectangle to the screen surface, so the
 * target must outlive the drawing.
 */
#include "drawing_target.h"

#include <algorithm>
#include <new>

#include "host/errors.h"
#include "host/window_messages.h"
#include "screen_surface.h"
#include "surface_canvas.h"

namespace platform::gdi {
namespace {

// The client area in screen coordinates; empty for a hidden or minimised window.
RECT clientOnScreen(HWND window) {
  if (!window) return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  RECT client{};
  if (!IsWindowVisible(window) || !GetClientRect(window, &client)) return {};
  POINT corner{0, 0};
  ClientToScreen(window, &corner);
  // A client rectangle starts at 0, 0, so its right and bottom are the width and height to add to
  // the corner.
  return {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
}

}  // namespace

DrawingTarget::DrawingTarget(const DeviceContext& dc, Access access) : draws(access == Access::Draw) {
  if (dc.target == DeviceContext::Target::Window) {
    onScreen(dc);
  } else {
    ready = dc.canvas(target);
  }
}

void DrawingTarget::onScreen(const DeviceContext& dc) {
  ScreenSurface* screenSurface = platform::screenSurface();
  const RECT client = clientOnScreen(dc.window);
  if (!screenSurface || client.left >= client.right || client.top >= client.bottom) return;
  if (!screenSurface->pixels(client, screen)) return;
  onScreenPart = {std::max<LONG>(client.left, 0), std::max<LONG>(client.top, 0),
                  std::min<LONG>(client.right, screen.width), std::min<LONG>(client.bottom, screen.height)};
  const int32_t width = onScreenPart.right - onScreenPart.left, height = onScreenPart.bottom - onScreenPart.top;
  if (width <= 0 || height <= 0) return;
  drawnPart = onScreenPart;
  if (dc.clipped) {
    // The clip is in client coordinates: with the client area at 100 and clip.left at 10, drawing
    // starts at screen column 110.
    drawnPart = {std::max(drawnPart.left, client.left + dc.clip.left), std::max(drawnPart.top, client.top + dc.clip.top),
                 std::min(drawnPart.right, client.left + dc.clip.right),
                 std::min(drawnPart.bottom, client.top + dc.clip.bottom)};
    if (drawnPart.left >= drawnPart.right || drawnPart.top >= drawnPart.bottom) return;
  }
  clientCorner = {client.left, client.top};
  const int32_t clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
  // A clipped DC takes the copy even when fully visible, because drawing outside its rectangle has
  // to land somewhere that is not shown.
  if (width == clientWidth && height == clientHeight && !dc.clipped) {
    ready = true;
    target = canvasOn(subview(screen, client.left, client.top, width, height));
    return;
  }
  const int32_t pitch = clientWidth * bytesPerPixel(screen.format);
  partlyOffScreen.reset(new (std::nothrow) uint8_t[static_cast<size_t>(pitch) * clientHeight]());
  // Without the memory nothing is drawn, as the call's failure.
  if (!partlyOffScreen) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return;
  }
  ready = true;
  PixelView copy{partlyOffScreen.get(), clientWidth, clientHeight, pitch, screen.format, screen.palette};
  // The present pixels are needed because the whole drawn part is written back, untouched pixels
  // included. With client.left at -20, screen column 0 goes to column 20 of the copy; columns 0 to
  // 19 stay zero.
  copyPixels(subview(screen, onScreenPart.left, onScreenPart.top, width, height),
             subview(copy, onScreenPart.left - client.left, onScreenPart.top - client.top, width, height));
  target = canvasOn(copy);
}

DrawingTarget::~DrawingTarget() {
  // A memory DC leaves no screen view and was drawn on in place, so nothing remains to be done for
  // it.
  if (!ready || screen.bits == nullptr || !draws) return;
  if (partlyOffScreen) {
    PixelView copy{partlyOffScreen.get(), target.width, target.height, static_cast<int32_t>(target.rowStep),
                   screen.format, screen.palette};
    const int32_t width = drawnPart.right - drawnPart.left, height = drawnPart.bottom - drawnPart.top;
    copyPixels(subview(copy, drawnPart.left - clientCorner.x, drawnPart.top - clientCorner.y, width, height),
               subview(screen, drawnPart.left, drawnPart.top, width, height));
  }
  // Reported after the copy back, so the surface already holds the new pixels, and for direct
  // drawing too.
  if (ScreenSurface* screenSurface = platform::screenSurface()) screenSurface->drawn(drawnPart);
}

}  // namespace platform::gdi
