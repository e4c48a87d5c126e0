/*
 * Pen and background colours become raw pixel values once, at construction; stamping then only
 * picks between them, keeping references to the canvas and the pen's dashes, which must outlive
 * the stroke.
 */
#include "pen_stroke.h"

#include "device_context.h"

namespace platform::gdi {

PenStroke::PenStroke(const DeviceContext& dc, const Canvas& canvas)
    : canvas(canvas), width_(dc.pen->width()), gapDrawn(dc.backgroundMode == OPAQUE), dashes(dc.pen->dashes()) {
  COLORREF color = 0;
  drawn_ = penColor(dc, color);
  ink_.raw = rawOfColor(canvas, color);
  gap.raw = rawOfColor(canvas, dc.backgroundColor);
}

void PenStroke::stamp(int64_t x, int64_t y) {
  if (dashes.empty()) {
    stampPen(canvas, x, y, width_, ink_);
    return;
  }
  // Even runs are drawn, odd ones are the gaps.
  bool inGap = run % 2 == 1;
  if (!inGap) paintPixel(canvas, x, y, ink_);
  else if (gapDrawn) paintPixel(canvas, x, y, gap);
  // Undrawn gaps count too, so {3, 2} repeats every five points.
  if (++intoRun == dashes[run]) {
    intoRun = 0;
    run = (run + 1) % dashes.size();
  }
}

}  // namespace platform::gdi
