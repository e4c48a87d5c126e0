// BeginPaint and EndPaint: a window's DC that draws only where the window needs painting.
#include <cstring>

#include "device_context.h"
#include "gdi_object.h"
#include "host/gdi.h"
#include "host/window_messages.h"
#include "update_region.h"

using namespace platform::gdi;

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
  RECT update;
  bool erase;
  if (!paint || !platform::takeUpdateRegion(window, update, erase)) return nullptr;
  HDC handle = GetDC(window);
  if (!handle) return nullptr;
  auto* dc = find<DeviceContext>(handle);
  dc->clipped = true;
  dc->clip = update;
  std::memset(paint, 0, sizeof(*paint));
  paint->hdc = handle;
  paint->rcPaint = update;
  // The erase is owed only where something needs painting.
  const bool empty = update.left >= update.right || update.top >= update.bottom;
  if (erase && !empty) paint->fErase = !SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(handle), 0);
  return handle;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) ReleaseDC(window, paint->hdc);
  return TRUE;
}
