// Device contexts: memory DCs, the screen's DC, and their state.
#include <type_traits>
#include <utility>

#include "device_context.h"
#include "host/gdi.h"
#include "host/window_messages.h"
#include "without_throwing.h"

using platform::gdi::Bitmap;
using platform::gdi::Brush;
using platform::gdi::DeviceContext;
using platform::gdi::find;
using platform::gdi::Font;
using platform::gdi::Pen;

namespace {

// Converts to the GdiObject base before the cast, so that handles of different kinds of object all
// hold the address of that base.
HDC handleOf(DeviceContext* dc) { return reinterpret_cast<HDC>(static_cast<platform::gdi::GdiObject*>(dc)); }

template <class T>
HGDIOBJ objectHandle(T* object) {
  return static_cast<platform::gdi::GdiObject*>(object);
}

// A DC's drawing state is set giving back what it was, and read, with `failed` for a handle that is no DC.
// T comes from the field alone, so constants such as CLR_INVALID need not be of exactly its type.
template <class T>
using FieldType = std::common_type_t<T>;

template <class T>
T exchangeState(HDC handle, T DeviceContext::*field, FieldType<T> value, FieldType<T> failed) {
  // The member pointer picks the field, so one body serves the setters. On a new DC, setting the
  // background colour to black returns the default RGB(255, 255, 255) and leaves black in the
  // field.
  auto* dc = find<DeviceContext>(handle);
  return dc == nullptr ? failed : std::exchange(dc->*field, value);
}

template <class T>
T readState(HDC handle, T DeviceContext::*field, FieldType<T> failed) {
  const auto* dc = find<DeviceContext>(handle);
  return dc == nullptr ? failed : dc->*field;
}

}  // namespace

HDC WINAPI CreateCompatibleDC(HDC dc) {
  return platform::failingWithoutMemory<HDC>(nullptr, [&]() -> HDC {
    // A null handle is accepted, but a non-null one must be a DC. Nothing is taken from it: the
    // new DC starts with the stock monochrome bitmap, so colour drawing needs another bitmap
    // selected first.
    if (dc != nullptr && find<DeviceContext>(dc) == nullptr) return nullptr;
    return handleOf(new DeviceContext(DeviceContext::Target::Memory));
  });
}

BOOL WINAPI DeleteDC(HDC handle) {
  auto* dc = find<DeviceContext>(handle);
  // A window's DC goes through ReleaseDC instead, and a surface's DC has its own way of closing.
  // Deleting the DC also releases its selected objects, in its destructor.
  if (dc == nullptr || dc->target != DeviceContext::Target::Memory || dc->surfaceBitmap != nullptr) return FALSE;
  delete dc;
  return TRUE;
}

// A window's DC draws on the screen at its client area; without a window, on all of the screen.
HDC WINAPI GetDC(HWND window) {
  if (window != nullptr && !IsWindow(window)) return nullptr;
  return platform::failingWithoutMemory<HDC>(
      nullptr, [&] { return handleOf(new DeviceContext(DeviceContext::Target::Window, window)); });
}

int WINAPI ReleaseDC(HWND, HDC handle) {
  auto* dc = find<DeviceContext>(handle);
  // The window argument is ignored; the handle alone decides. GetDC makes a new DC at every
  // successful call, so each one needs its own release.
  if (dc == nullptr || dc->target != DeviceContext::Target::Window) return 0;
  delete dc;
  return 1;
}

HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr) return nullptr;
  // The handle's kind is found by trying one type after another. Fonts, brushes and pens may be
  // selected into several DCs at once, so their counts are not looked at here.
  if (auto* font = find<Font>(object)) return objectHandle(dc->selectFont(font));
  if (auto* brush = find<Brush>(object)) return objectHandle(dc->selectBrush(brush));
  if (auto* pen = find<Pen>(object)) return objectHandle(dc->selectPen(pen));
  auto* bitmap = find<Bitmap>(object);
  if (bitmap == nullptr || dc->target != DeviceContext::Target::Memory) return nullptr;
  // Must come before the test below: the bitmap's selection into this very DC already counts, so
  // selecting it again would otherwise be refused.
  if (bitmap == dc->bitmap) return object;
  // A bitmap can be selected into one device context at a time.
  if (!bitmap->stock && bitmap->selections > 0) return nullptr;
  return objectHandle(dc->selectBitmap(bitmap));
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF color) {
  return exchangeState(handle, &DeviceContext::backgroundColor, color, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC handle) { return readState(handle, &DeviceContext::backgroundColor, CLR_INVALID); }

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color) {
  return exchangeState(handle, &DeviceContext::textColor, color, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC handle) { return readState(handle, &DeviceContext::textColor, CLR_INVALID); }

int WINAPI SetBkMode(HDC handle, int mode) {
  // An unknown mode is turned away before the DC is touched. The 0 returned is no valid mode, so
  // it cannot be mistaken for a previous one.
  if (mode != OPAQUE && mode != TRANSPARENT) return 0;
  return exchangeState(handle, &DeviceContext::backgroundMode, mode, 0);
}

int WINAPI GetBkMode(HDC handle) { return readState(handle, &DeviceContext::backgroundMode, 0); }

UINT WINAPI SetTextAlign(HDC handle, UINT align) {
  // Failure cannot be 0 here, because TA_LEFT | TA_TOP, the default alignment, is itself 0.
  return exchangeState(handle, &DeviceContext::textAlign, align, GDI_ERROR);
}

UINT WINAPI GetTextAlign(HDC handle) { return readState(handle, &DeviceContext::textAlign, GDI_ERROR); }

BOOL WINAPI SetBrushOrgEx(HDC handle, int x, int y, LPPOINT previous) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr) return FALSE;
  // Read before the new origin is stored. The caller may pass null here, whereas GetBrushOrgEx
  // fails without a place to write.
  if (previous != nullptr) *previous = dc->brushOrigin;
  dc->brushOrigin = {x, y};
  return TRUE;
}

BOOL WINAPI GetBrushOrgEx(HDC handle, LPPOINT origin) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || origin == nullptr) return FALSE;
  *origin = dc->brushOrigin;
  return TRUE;
}

COLORREF WINAPI SetDCBrushColor(HDC handle, COLORREF color) {
  // The colour is stored whichever brush is selected, so it can be set before or after DC_BRUSH
  // is.
  return exchangeState(handle, &DeviceContext::dcBrushColor, color, CLR_INVALID);
}

COLORREF WINAPI SetDCPenColor(HDC handle, COLORREF color) {
  return exchangeState(handle, &DeviceContext::dcPenColor, color, CLR_INVALID);
}
