#include "window_placement.h"

#include <algorithm>

#include "painting.h"
#include "screen_metrics.h"
#include "screen_surface.h"

namespace platform::windows {
namespace {

WPARAM sizeKindOf(DWORD style) {
  if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
  if (style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
  return SIZE_RESTORED;
}

LPARAM sizeParam(const RECT& client) { return MAKELPARAM(client.right - client.left, client.bottom - client.top); }

// Each coordinate is cut to 16 bits, so a left edge of -8 travels as 0xFFF8 and the receiver has
// to sign-extend it.
LPARAM moveParam(const RECT& client) { return MAKELPARAM(client.left, client.top); }

bool sameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

}  // namespace

ShowState showStateOf(const Window& window) {
  if (window.style & WS_MINIMIZE) return ShowState::Minimized;
  if (window.style & WS_MAXIMIZE) return ShowState::Maximized;
  return ShowState::Normal;
}

RECT clientAreaOf(const Window& window) {
  const RECT& outer = window.rect;
  if (window.style & WS_MINIMIZE) return {outer.left, outer.top, outer.left, outer.top};
  // With insets of 3 on both sides, a window from 0 to 4 gives a client area from 3 to 1; the
  // clamp below raises the right edge to 3, a width of 0.
  FrameInsets insets = frameInsets(window.style, window.exStyle, window.menu != nullptr);
  RECT client{outer.left + insets.left, outer.top + insets.top, outer.right - insets.right,
              outer.bottom - insets.bottom};
  // A window smaller than its frame has an empty client area, not a negative one.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
  return client;
}

void placeWindow(HWND handle, const RECT& rect, bool frameMayHaveChanged, bool sizeMessageAnyway) {
  RECT before, after;
  WPARAM sizeKind;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindow(handle);
    if (!window) return;
    before = window->client;
    LONG dx = rect.left - window->rect.left, dy = rect.top - window->rect.top;
    window->rect = rect;
    if (frameMayHaveChanged) {
      window->client = clientAreaOf(*window);
    } else {
      window->client = {before.left + dx, before.top + dy, before.right + dx, before.bottom + dy};
    }
    after = window->client;
    // A new size is painted whole, as CS_HREDRAW | CS_VREDRAW classes are.
    if (!sameSize(before, after)) {
      window->update = {};
      window->erasePending = false;
      if (window->style & WS_VISIBLE) invalidate(*window, nullptr, true);
    }
    sizeKind = sizeKindOf(window->style);
  }
  const bool moved = after.left != before.left || after.top != before.top;
  if (moved) SendMessageA(handle, WM_MOVE, 0, moveParam(after));
  if (sizeMessageAnyway || !sameSize(before, after)) SendMessageA(handle, WM_SIZE, sizeKind, sizeParam(after));
  ScreenSurface* screen = screenSurface();
  if (screen && (moved || !sameSize(before, after))) screen->windowPlaced(handle, before);
  if (!sameSize(before, after)) eraseNow(handle);
}

void changeShowState(HWND handle, ShowState target) {
  RECT rect;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindow(handle);
    if (!window) return;
    ShowState current = showStateOf(*window);
    if (current == target) return;
    // Saved only when leaving the normal state, so going from maximised to minimised keeps the
    // rectangle from before maximising.
    if (current == ShowState::Normal) window->normalRect = window->rect;
    window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    switch (target) {
      case ShowState::Minimized:
        window->restoreMaximized = current == ShowState::Maximized;
        window->style |= WS_MINIMIZE;
        rect = minimizedRect();
        break;
      case ShowState::Maximized:
        window->style |= WS_MAXIMIZE;
        rect = maximizedRect(window->style, window->exStyle, window->menu != nullptr);
        break;
      case ShowState::Normal:
        rect = window->normalRect;
        break;
    }
  }
  placeWindow(handle, rect, true, true);
}

void sendInitialSizeAndMove(HWND handle) {
  RECT client;
  WPARAM sizeKind;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindow(handle);
    if (!window) return;
    client = window->client;
    sizeKind = sizeKindOf(window->style);
  }
  SendMessageA(handle, WM_SIZE, sizeKind, sizeParam(client));
  SendMessageA(handle, WM_MOVE, 0, moveParam(client));
}

}  // namespace platform::windows
