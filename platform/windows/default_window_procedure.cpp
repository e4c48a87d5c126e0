// The default handling of messages that a window procedure passes on.
#include "cursor.h"
#include "hit_test.h"
#include "host/gdi.h"
#include "host/window_messages.h"
#include "screen_surface.h"
#include "window_classes.h"
#include "window_table.h"

namespace {

// Fills the client area with the class's brush; nothing without one. While a program holds the
// display exclusively the primary is its own: the erase would land in its next frame.
LRESULT eraseBackground(HWND handle, HDC dc) {
  HBRUSH brush;
  {
    using namespace platform::windows;
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindow(handle);
    brush = window ? classBackground(window->classAtom) : nullptr;
  }
  if (!brush) return 0;
  platform::ScreenSurface* screen = platform::screenSurface();
  if (screen && screen->heldExclusively()) return 1;
  RECT client;
  GetClientRect(handle, &client);
  FillRect(dc, &client, brush);
  return 1;
}

}  // namespace

LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_NCACTIVATE:
      return TRUE;  // the window may change its activation
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(window);
      return 0;
    case WM_NCHITTEST:
      return platform::windows::defaultHitTest(window, {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
    case WM_SETCURSOR:
      return platform::windows::defaultSetCursor(window, lParam);
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return eraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits are the platform's own.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          SendMessageA(window, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          break;
      }
      return 0;
    default:
      return 0;
  }
}
