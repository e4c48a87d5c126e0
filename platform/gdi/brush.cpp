/*
 * Makes brushes and pens, and works out what a drawing step should put down for them: one raw
 * pixel value, a repeating tile, or nothing at all. Both ways to ask for a brush's paint end in
 * paintOf, which answers false when there is nothing to paint. Colours become raw values only
 * then, against the canvas and the device context of the moment, so one brush can serve canvases
 * of different depths and follow changes of text or background colour. Stock objects are made once
 * and shared, and the two that take their colour from the device context are known by their
 * address.
 */
#include "brush.h"

#include "bitmap.h"
#include "device_context.h"
#include "host/window_messages.h"
#include "without_throwing.h"

namespace platform::gdi {
namespace {

constexpr int kHatchSize = 8;

// Where a hatch's lines cross its 8 x 8 cell, as the platform draws them.
bool onHatch(ULONG_PTR hatch, int x, int y) {
  // Each line is one test on the cell. The rising one runs from (0, 7) to (7, 0), where x + y is
  // 7, and so meets the next cell's line when the tile repeats.
  bool horizontal = y == 3, vertical = x == 4, falling = x == y, rising = x + y == kHatchSize - 1;
  switch (hatch) {
    case HS_HORIZONTAL:
      return horizontal;
    case HS_VERTICAL:
      return vertical;
    case HS_FDIAGONAL:
      return falling;
    case HS_BDIAGONAL:
      return rising;
    case HS_CROSS:
      return horizontal || vertical;
    case HS_DIAGCROSS:
      return falling || rising;
  }
  return false;
}

// Builds the tile row by row from the top, with `raw` and `drawn` in step: one entry in each for
// every cell. paintOf calls it for pattern and hatched brushes alone, so whatever is not a pattern
// is treated as a hatch.
std::shared_ptr<const PaintTile> tileOf(const DeviceContext& dc, const Brush& brush, const Canvas& canvas) {
  auto tile = std::make_shared<PaintTile>();
  tile->originX = dc.brushOrigin.x;
  tile->originY = dc.brushOrigin.y;
  if (brush.logical.lbStyle == BS_PATTERN) {
    tile->width = brush.patternWidth;
    tile->height = brush.patternHeight;
    uint32_t text = rawOfColor(canvas, dc.textColor), background = rawOfColor(canvas, dc.backgroundColor);
    for (COLORREF color : brush.pattern) {
      // The pattern of a monochrome device bitmap has no colours of its own: its black pixels take
      // the text colour and its white ones the background colour, both as they are at painting
      // time.
      if (brush.monochrome) tile->raw.push_back(color == RGB(0, 0, 0) ? text : background);
      else tile->raw.push_back(rawOfColor(canvas, color));
    }
    // Every pixel of a pattern is drawn, whatever the background mode; the mode matters to hatches
    // only.
    tile->drawn.assign(tile->raw.size(), 1);
    return tile;
  }
  // A hatch's gaps take the background colour, or nothing where the background is transparent.
  tile->width = tile->height = kHatchSize;
  uint32_t line = rawOfColor(canvas, brush.logical.lbColor), gap = rawOfColor(canvas, dc.backgroundColor);
  for (int y = 0; y < kHatchSize; ++y) {
    for (int x = 0; x < kHatchSize; ++x) {
      bool onLine = onHatch(brush.logical.lbHatch, x, y);
      // A gap gets a raw value even when it will not be drawn, or the two lists would fall out of
      // step.
      tile->raw.push_back(onLine ? line : gap);
      tile->drawn.push_back(onLine || dc.backgroundMode == OPAQUE);
    }
  }
  return tile;
}

// On false `paint` is left as it was, so the caller must not use it. A missing brush and the null
// brush give the same answer.
bool paintOf(const DeviceContext& dc, const Brush* brush, const Canvas& canvas, PixelPaint& paint) {
  if (brush == nullptr || brush->logical.lbStyle == BS_NULL) return false;
  // Clears a tile left from an earlier use, which would otherwise stay beside the plain colour.
  paint = {};
  if (brush->logical.lbStyle == BS_HATCHED || brush->logical.lbStyle == BS_PATTERN) {
    paint.tile = tileOf(dc, *brush, canvas);
    return true;
  }
  // The DC brush is recognised by its address; the white stored in it is not used for painting.
  paint.raw = rawOfColor(canvas, brush == Brush::stock(DC_BRUSH) ? dc.dcBrushColor : brush->logical.lbColor);
  return true;
}

}  // namespace

Brush* Brush::stock(int index) {
  // The order must follow the stock indices from WHITE_BRUSH to NULL_BRUSH, because `index` picks
  // the entry directly.
  static Brush* const brushes[] = {
      new Brush({BS_SOLID, RGB(255, 255, 255), 0}, true), new Brush({BS_SOLID, RGB(192, 192, 192), 0}, true),
      new Brush({BS_SOLID, RGB(128, 128, 128), 0}, true), new Brush({BS_SOLID, RGB(64, 64, 64), 0}, true),
      new Brush({BS_SOLID, RGB(0, 0, 0), 0}, true),       new Brush({BS_NULL, RGB(0, 0, 0), 0}, true),
  };
  static Brush* const dcBrush = new Brush({BS_SOLID, RGB(255, 255, 255), 0}, true);
  if (index >= WHITE_BRUSH && index <= NULL_BRUSH) return brushes[index];
  return index == DC_BRUSH ? dcBrush : nullptr;
}

Pen* Pen::stock(int index) {
  static Pen* const white = new Pen({PS_SOLID, {0, 0}, RGB(255, 255, 255)}, true);
  static Pen* const black = new Pen({PS_SOLID, {0, 0}, RGB(0, 0, 0)}, true);
  static Pen* const none = new Pen({PS_NULL, {1, 0}, RGB(0, 0, 0)}, true);
  // The black here is a placeholder: penColor compares the address with this pen and takes the
  // device context's colour instead.
  static Pen* const dcPen = new Pen({PS_SOLID, {0, 0}, RGB(0, 0, 0)}, true);
  switch (index) {
    case WHITE_PEN:
      return white;
    case BLACK_PEN:
      return black;
    case NULL_PEN:
      return none;
    case DC_PEN:
      return dcPen;
  }
  return nullptr;
}

const std::vector<int>& Pen::dashes() const {
  static const std::vector<int> solid, dash = {18, 6}, dot = {3, 3}, dashDot = {9, 6, 3, 6},
                                       dashDotDot = {9, 3, 3, 3, 3, 3};
  // Pens wider than 1 are solid whatever their style. An empty list stands for solid, and styles
  // without dashes end there too. The lists are static, so the reference stays good after the pen
  // is gone.
  if (width() > 1) return solid;
  switch (logical.lopnStyle) {
    case PS_DASH:
      return dash;
    case PS_DOT:
      return dot;
    case PS_DASHDOT:
      return dashDot;
    case PS_DASHDOTDOT:
      return dashDotDot;
  }
  return solid;
}

bool brushPaint(const DeviceContext& dc, HBRUSH handle, const Canvas& canvas, PixelPaint& paint) {
  auto index = reinterpret_cast<ULONG_PTR>(handle);
  // A brush handle may also be a system colour's index plus one, as window classes give it:
  // COLOR_WINDOW is 5, so a handle of 6 paints with GetSysColor(5). Such a number is no object, so
  // it is sorted out before the lookup.
  if (index >= 1 && index <= COLOR_MENUBAR + 1) {
    paint = {};
    paint.raw = rawOfColor(canvas, GetSysColor(static_cast<int>(index - 1)));
    return true;
  }
  return paintOf(dc, find<Brush>(handle), canvas, paint);
}

bool selectedBrushPaint(const DeviceContext& dc, const Canvas& canvas, PixelPaint& paint) {
  return paintOf(dc, dc.brush, canvas, paint);
}

// A pen must be selected, since the pointer is read unchecked. False means a null pen, and `color`
// is then left alone.
bool penColor(const DeviceContext& dc, COLORREF& color) {
  if (dc.pen->logical.lopnStyle == PS_NULL) return false;
  color = dc.pen == Pen::stock(DC_PEN) ? dc.dcPenColor : dc.pen->logical.lopnColor;
  return true;
}

}  // namespace platform::gdi

using platform::gdi::Bitmap;
using platform::gdi::Brush;
using platform::gdi::GdiObject;
using platform::gdi::Pen;

namespace {

// The handle is the address of the GdiObject part. Without the cast to the base first, it could be
// a different address if that part did not lie at the start of the brush.
HBRUSH handleOf(Brush* brush) { return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(brush)); }

}  // namespace

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return platform::failingWithoutMemory<HBRUSH>(nullptr, [&] { return handleOf(new Brush({BS_SOLID, color, 0})); });
}

// A hatch the platform does not have is a solid brush of the colour.
HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color) {
  // Keeps a hatched brush to the six styles onHatch knows; with another one no pixel of its tile
  // would be on a line.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return CreateSolidBrush(color);
  return platform::failingWithoutMemory<HBRUSH>(
      nullptr, [&] { return handleOf(new Brush({BS_HATCHED, color, static_cast<ULONG_PTR>(hatch)})); });
}

// The brush copies the bitmap's colours: the bitmap may change or go afterwards.
HBRUSH WINAPI CreatePatternBrush(HBITMAP handle) {
  return platform::failingWithoutMemory<HBRUSH>(nullptr, [&]() -> HBRUSH {
    const Bitmap* bitmap = platform::gdi::find<Bitmap>(handle);
    if (bitmap == nullptr) return nullptr;
    platform::gdi::Canvas canvas = bitmap->canvas();
    if (canvas.width <= 0 || canvas.height <= 0) return nullptr;
    std::vector<COLORREF> colors;
    colors.reserve(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height));
    // Read from the top row down, left to right, the order in which tileOf fills its tile. The
    // colours are kept as COLORREF because raw values would fit only this bitmap's format.
    for (int32_t y = 0; y < canvas.height; ++y)
      for (int32_t x = 0; x < canvas.width; ++x) colors.push_back(colorOfRaw(canvas, readRaw(canvas, x, y)));
    LOGBRUSH logical = {BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(handle)};
    // A one-bit section is not a monochrome device bitmap, so its pattern keeps the colours of its
    // own table.
    return handleOf(new Brush(logical, canvas.width, canvas.height, std::move(colors), bitmap->monochromeDevice()));
  });
}

// Hands each style to its own call, so the checks there hold here too. `lbHatch` is a hatch number
// or a bitmap handle, depending on the style, and a style not listed gives null.
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* logical) {
  if (logical == nullptr) return nullptr;
  switch (logical->lbStyle) {
    case BS_SOLID:
      return CreateSolidBrush(logical->lbColor);
    case BS_NULL:
      return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    case BS_HATCHED:
      return CreateHatchBrush(static_cast<int>(logical->lbHatch), logical->lbColor);
    case BS_PATTERN:
      return CreatePatternBrush(reinterpret_cast<HBITMAP>(logical->lbHatch));
  }
  return nullptr;
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  return platform::failingWithoutMemory<HPEN>(nullptr, [&] {
    // An unknown style becomes solid before the null test, so it still makes a visible pen of the
    // given colour.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    // Every null pen is the stock one.
    if (style == PS_NULL) return reinterpret_cast<HPEN>(static_cast<GdiObject*>(Pen::stock(NULL_PEN)));
    // A negative width is taken as 0, not as its absolute value: -3 makes the same pen as 0.
    LOGPEN logical = {static_cast<UINT>(style), {width < 0 ? 0 : width, 0}, color};
    return reinterpret_cast<HPEN>(static_cast<GdiObject*>(new Pen(logical)));
  });
}
