#include "brush.h"

#include "device_context.h"
#include "host/window_messages.h"
#include "without_throwing.h"

namespace platform::gdi {

Brush* Brush::stock(int index) {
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

bool brushColor(const DeviceContext& dc, const Brush* brush, COLORREF& color) {
  if (brush == nullptr || brush->logical.lbStyle == BS_NULL) return false;
  color = brush == Brush::stock(DC_BRUSH) ? dc.dcBrushColor : brush->logical.lbColor;
  return true;
}

bool brushColor(const DeviceContext& dc, HBRUSH handle, COLORREF& color) {
  auto index = reinterpret_cast<ULONG_PTR>(handle);
  if (index >= 1 && index <= COLOR_MENUBAR + 1) {
    color = GetSysColor(static_cast<int>(index - 1));
    return true;
  }
  return brushColor(dc, find<Brush>(handle), color);
}

bool selectedBrushColor(const DeviceContext& dc, COLORREF& color) { return brushColor(dc, dc.brush, color); }

bool penColor(const DeviceContext& dc, COLORREF& color) {
  if (dc.pen->logical.lopnStyle == PS_NULL) return false;
  color = dc.pen == Pen::stock(DC_PEN) ? dc.dcPenColor : dc.pen->logical.lopnColor;
  return true;
}

}  // namespace platform::gdi

using platform::gdi::Brush;
using platform::gdi::GdiObject;
using platform::gdi::Pen;

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return platform::failingWithoutMemory<HBRUSH>(nullptr, [&] {
    return reinterpret_cast<HBRUSH>(static_cast<GdiObject*>(new Brush({BS_SOLID, color, 0})));
  });
}

// Dashed and dotted styles are kept as asked but drawn solid.
HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  return platform::failingWithoutMemory<HPEN>(nullptr, [&] {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) style = PS_SOLID;
    // Every null pen is the stock one.
    if (style == PS_NULL) return reinterpret_cast<HPEN>(static_cast<GdiObject*>(Pen::stock(NULL_PEN)));
    LOGPEN logical = {static_cast<UINT>(style), {width < 0 ? 0 : width, 0}, color};
    return reinterpret_cast<HPEN>(static_cast<GdiObject*>(new Pen(logical)));
  });
}
