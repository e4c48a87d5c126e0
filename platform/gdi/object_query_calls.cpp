// What a handle is, what a device context has selected, and the colours of a selected DIB.
#include <algorithm>

#include "bitmap.h"
#include "device_context.h"
#include "font.h"
#include "host/gdi.h"

using platform::gdi::Bitmap;
using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::find;
using platform::gdi::Font;
using platform::gdi::GdiObject;
using platform::gdi::Pen;

DWORD WINAPI GetObjectType(HGDIOBJ handle) {
  if (find<Bitmap>(handle)) return OBJ_BITMAP;
  if (find<Font>(handle)) return OBJ_FONT;
  if (find<Brush>(handle)) return OBJ_BRUSH;
  if (find<Pen>(handle)) return OBJ_PEN;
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
  return selected;
}

// A section of up to 8 bits has 2^bits entries, black past those it was made with.
UINT WINAPI GetDIBColorTable(HDC handle, UINT start, UINT count, RGBQUAD* colors) {
  auto* dc = find<DeviceContext>(handle);
  if (!dc || !dc->bitmap || !colors || dc->bitmap->format.bitCount > 8) return 0;
  const std::vector<RGBQUAD>& given = dc->bitmap->format.colors;
  UINT entries = 1u << dc->bitmap->format.bitCount;
  if (start >= entries) return 0;
  UINT copied = std::min(count, entries - start);
  for (UINT i = 0; i < copied; ++i) colors[i] = start + i < given.size() ? given[start + i] : RGBQUAD{0, 0, 0, 0};
  return copied;
}
