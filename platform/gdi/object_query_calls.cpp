// What a handle is, what a device context has selected, and the colours of a selected DIB.
#include "bitmap.h"
#include "device_context.h"
#include "font.h"
#include "host/gdi.h"
#include "logical_palette.h"
#include "without_throwing.h"

using platform::gdi::Bitmap;
using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::find;
using platform::gdi::Font;
using platform::gdi::GdiObject;
using platform::gdi::LogicalPalette;
using platform::gdi::Pen;

DWORD WINAPI GetObjectType(HGDIOBJ handle) {
  if (find<Bitmap>(handle)) return OBJ_BITMAP;
  if (find<Font>(handle)) return OBJ_FONT;
  if (find<Brush>(handle)) return OBJ_BRUSH;
  if (find<Pen>(handle)) return OBJ_PEN;
  if (find<LogicalPalette>(handle)) return OBJ_PAL;
  if (auto* dc = find<DeviceContext>(handle)) return dc->target == DeviceContext::Target::Memory ? OBJ_MEMDC : OBJ_DC;
  return 0;
}

HGDIOBJ WINAPI GetCurrentObject(HDC handle, UINT type) {
  auto* dc = find<DeviceContext>(handle);
  if (!dc) return nullptr;
  GdiObject* selected = nullptr;
  if (type == OBJ_BITMAP) selected = dc->bitmap;
  if (type == OBJ_FONT) selected = dc->font;
  if (type == OBJ_BRUSH) selected = dc->brush;
  if (type == OBJ_PEN) selected = dc->pen;
  if (type == OBJ_PAL) selected = dc->palette;
  return selected;
}

// A section of up to 8 bits has 2^bits entries, black past those it was made with.
UINT WINAPI GetDIBColorTable(HDC handle, UINT start, UINT count, RGBQUAD* colors) {
  auto* dc = find<DeviceContext>(handle);
  if (!dc || !dc->bitmap || !colors) return 0;
  return dc->bitmap->readColors(start, count, colors);
}

UINT WINAPI SetDIBColorTable(HDC handle, UINT start, UINT count, const RGBQUAD* colors) {
  auto* dc = find<DeviceContext>(handle);
  if (!dc || !dc->bitmap || dc->bitmap->stock || !colors) return 0;
  // The section's own table is made on the first write.
  return platform::failingWithoutMemory(0u, [&] { return dc->bitmap->writeColors(start, count, colors); });
}
