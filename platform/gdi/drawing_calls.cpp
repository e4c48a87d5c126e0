// Copies between device contexts, raster operations and single pixels.
#include "device_context.h"
#include "drawing_target.h"
#include "host/gdi.h"
#include "monochrome_copy.h"
#include "raster_operation.h"
#include "stretch.h"
#include "without_throwing.h"

using platform::gdi::Canvas;
using platform::gdi::DeviceContext;
using platform::gdi::DrawingTarget;
using platform::gdi::find;
using platform::gdi::PixelPaint;

BOOL WINAPI StretchBlt(HDC destinationDC, int destinationX, int destinationY, int destinationWidth,
                       int destinationHeight, HDC sourceDC, int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                       DWORD rop) {
  // Decided before the source handle is looked up, so an operation such as PATCOPY works with a
  // null source DC.
  if (!platform::gdi::usesSource(rop)) return PatBlt(destinationDC, destinationX, destinationY, destinationWidth,
                                                     destinationHeight, rop);
  auto* destination = find<DeviceContext>(destinationDC);
  auto* source = find<DeviceContext>(sourceDC);
  if (destination == nullptr || source == nullptr) return FALSE;
  // Read access keeps the source's target from writing anything back to the screen when it is
  // destroyed.
  DrawingTarget fromTarget(*source, DrawingTarget::Access::Read);
  // A window's DC off the screen, or with no primary showing, reads as nothing.
  if (!fromTarget && source->target == DeviceContext::Target::Memory) return FALSE;
  DrawingTarget toTarget(*destination);
  // A hidden window, or one wholly off the screen, on either side makes this a successful call
  // that draws nothing.
  if (!fromTarget || !toTarget) return TRUE;
  // These are copies of the descriptions and still point at the same pixels, so what is set in
  // them lasts for this call alone.
  Canvas from = fromTarget.canvas(), to = toTarget.canvas();
  platform::gdi::throughMonochrome(*source, from, *destination, to);
  // The sampling positions and the brush's cells take memory before any pixel is drawn.
  return platform::failingWithoutMemory<BOOL>(FALSE, [&] {
    PixelPaint brush;
    // The brush is resolved only when the operation uses a pattern, and against the canvas as
    // throughMonochrome left it.
    bool withBrush = platform::gdi::usesPattern(rop);
    // A hollow brush is no pattern at all.
    if (withBrush && !platform::gdi::selectedBrushPaint(*destination, to, brush)) return TRUE;
    platform::gdi::stretchCopy(from, {sourceX, sourceY, sourceWidth, sourceHeight}, to,
                               {destinationX, destinationY, destinationWidth, destinationHeight}, rop,
                               withBrush ? &brush : nullptr);
    return TRUE;
  });
}

BOOL WINAPI BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                   DWORD rop) {
  // Equal source and destination sizes make the stretch a one-to-one copy.
  return StretchBlt(destination, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr) return CLR_INVALID;
  DrawingTarget target(*dc, DrawingTarget::Access::Read);
  const Canvas& canvas = target.canvas();
  // readRaw does no bounds check of its own, so a point outside the canvas must stop here.
  if (!target || !canvas.contains(x, y)) return CLR_INVALID;
  return colorOfRaw(canvas, readRaw(canvas, x, y));
}

// Returns the colour actually stored, which GDI's matching may have changed.
COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF color) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr) return CLR_INVALID;
  // On a window the pixel may first land in a temporary copy, which reaches the screen when this
  // target is destroyed on return. A point outside the update rectangle is therefore stored in the
  // copy and then dropped.
  DrawingTarget target(*dc);
  const Canvas& canvas = target.canvas();
  if (!target || !canvas.contains(x, y)) return CLR_INVALID;
  uint32_t raw = rawOfColor(canvas, color);
  writeRaw(canvas, x, y, raw);
  // On a 5-6-5 canvas RGB(183, 0, 0) is stored with red 183 >> 3, which is 22, and comes back as
  // RGB(181, 0, 0).
  return colorOfRaw(canvas, raw);
}
