// Update regions: InvalidateRect, ValidateRect, GetUpdateRect, UpdateWindow, and the WM_PAINT
// that a window needing paint gets once its thread's queue is empty.
#include "painting.h"

#include <algorithm>

#include "host/errors.h"
#include "host/gdi.h"
#include "update_region.h"

namespace platform::windows {
namespace {

bool isEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT clientRectOf(const Window& window) {
  // The stored client area is in screen coordinates; this moves it to the origin: (100, 50, 740,
  // 530) becomes (0, 0, 640, 480).
  return {0, 0, window.client.right - window.client.left, window.client.bottom - window.client.top};
}

RECT intersection(const RECT& a, const RECT& b) {
  RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  // Rectangles that do not overlap would give crossed edges, so they become all zeros.
  return isEmpty(both) ? RECT{} : both;
}

// WM_PAINT is 0x000F, so a filter of 0 to 0x000F lets it through and a keyboard range from 0x0100
// does not.
bool passes(const Window& window, const MessageFilter& filter) {
  if (filter.window && filter.window != window.handle) return false;
  return (filter.first == 0 && filter.last == 0) || (filter.first <= WM_PAINT && WM_PAINT <= filter.last);
}

}  // namespace

void invalidate(Window& window, const RECT* rect, bool erase) {
  // Clipped to the client area, so a rectangle wholly outside it adds nothing and does not ask for
  // an erase either.
  RECT added = intersection(rect ? *rect : clientRectOf(window), clientRectOf(window));
  if (isEmpty(added)) return;
  RECT& update = window.update;
  // Grows to the bounds of both: (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0, 60, 60),
  // including the space between. An empty region is replaced, since its zeros would otherwise pull
  // the bounds to the origin.
  update = isEmpty(update) ? added
                           : RECT{std::min(update.left, added.left), std::min(update.top, added.top),
                                  std::max(update.right, added.right), std::max(update.bottom, added.bottom)};
  // Once asked for, an erase stays pending even if later calls do not want one.
  window.erasePending = window.erasePending || erase;
}

void eraseNow(HWND handle) {
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindow(handle);
    if (!window || !window->erasePending || isEmpty(window->update)) return;
    // Cleared before the message goes out, so a handler that gets here again does not start a
    // second erase.
    window->erasePending = false;
  }
  // The lock is released by now, as SendMessageA takes it and the window procedure may too.
  HDC dc = GetDC(handle);
  SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  ReleaseDC(handle, dc);
}

bool paintMessage(std::thread::id thread, const MessageFilter& filter, MSG& found) {
  // A paint always names a window, so the filter for messages without one can have none.
  if (filter.window == reinterpret_cast<HWND>(-1)) return false;
  for (HWND handle = nextTopLevelWindow(nullptr, nextWindowHandle()); handle;
       handle = nextTopLevelWindow(handle, nextWindowHandle())) {
    Window* window = findWindow(handle);
    if (!window || window->thread != thread || isEmpty(window->update) || !passes(*window, filter)) continue;
    // The region is left as it is, whether the caller peeks or removes, so the same window is
    // found again until something empties it.
    found = {handle, WM_PAINT, 0, 0, messageTime(), {0, 0}};
    return true;
  }
  return false;
}

}  // namespace platform::windows

using namespace platform::windows;

// Reads and clears under one lock: an invalidation from another thread lands either in this update
// or in the next, and is not lost between the two.
bool platform::takeUpdateRegion(HWND handle, RECT& update, bool& erase) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window) return false;
  update = window->update;
  erase = window->erasePending;
  window->update = {};
  window->erasePending = false;
  return true;
}

BOOL WINAPI InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window) return FALSE;
  invalidate(*window, rect, erase);
  return TRUE;
}

// The platform keeps a region; as a rectangle, validating part of it keeps the whole bounds
// unless the part covers them.
BOOL WINAPI ValidateRect(HWND handle, const RECT* rect) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window) return FALSE;
  RECT& update = window->update;
  // With an update of (0, 0, 100, 100), validating (0, 0, 100, 50) changes nothing, while (0, 0,
  // 100, 100) or a null rectangle clears both the region and the pending erase.
  if (!rect || (rect->left <= update.left && rect->top <= update.top && rect->right >= update.right &&
                rect->bottom >= update.bottom)) {
    update = {};
    window->erasePending = false;
  }
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND handle, LPRECT rect, BOOL erase) {
  RECT update;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindowOrFail(handle);
    if (!window) return FALSE;
    // Copied before the erase, whose handler may change the region; the rectangle and the result
    // both describe the state on entry.
    update = window->update;
  }
  if (rect) *rect = update;
  if (erase) eraseNow(handle);
  return !isEmpty(update);
}

BOOL WINAPI UpdateWindow(HWND handle) {
  bool needsPaint;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindowOrFail(handle);
    if (!window) return FALSE;
    needsPaint = !isEmpty(window->update);
  }
  // Goes straight to the window procedure on the calling thread, ahead of anything queued. With an
  // empty region nothing is sent and the call still succeeds.
  if (needsPaint) SendMessageA(handle, WM_PAINT, 0, 0);
  return TRUE;
}
