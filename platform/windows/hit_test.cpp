#include "hit_test.h"

#include "window_table.h"

namespace platform::windows {

// The frame's width on the left is taken for its width all round: the caption lies between
// the top edge and the client area.
LRESULT defaultHitTest(HWND handle, POINT point) {
  WindowSystemLock lock(windowSystemMutex());
  const Window* window = findWindow(handle);
  if (!window) return HTNOWHERE;
  const RECT& outer = window->rect;
  const RECT& client = window->client;
  if (point.x < outer.left || point.x >= outer.right || point.y < outer.top || point.y >= outer.bottom) {
    return HTNOWHERE;
  }
  if (point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom) {
    return HTCLIENT;
  }
  const LONG border = client.left - outer.left;
  const bool left = point.x < client.left, right = point.x >= client.right;
  const bool top = point.y < outer.top + border, bottom = point.y >= client.bottom;
  if (window->style & WS_THICKFRAME) {
    if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
  }
  if (!left && !right && !top && !bottom && (window->style & WS_CAPTION) == WS_CAPTION) return HTCAPTION;
  return HTBORDER;
}

}  // namespace platform::windows
