#include "activation.h"

#include "everlasting.h"
#include "window_table.h"

namespace platform::windows {
namespace {

struct ActivationState {
  HWND active = nullptr;
  HWND focus = nullptr;
};

// Guarded by the window system's lock; never destroyed, like the window table.
ActivationState& state() {
  static Everlasting<ActivationState> activation;
  return *activation;
}

// A handle whose window is gone counts as none. Needs the lock.
HWND live(HWND handle) { return findWindow(handle) ? handle : nullptr; }

// WM_ACTIVATEAPP goes to every top-level window of the application, hidden ones too. The
// other application's thread is unknown to the layer: lParam is 0.
// Windows made meanwhile by a procedure are not told.
void tellApplication(bool activated) {
  WindowSystemLock lock(windowSystemMutex());
  const HWND madeBefore = nextWindowHandle();
  for (HWND window = nextTopLevelWindow(nullptr, madeBefore); window; window = nextTopLevelWindow(window, madeBefore)) {
    lock.unlock();
    SendMessageA(window, WM_ACTIVATEAPP, activated, 0);
    lock.lock();
  }
}

}  // namespace

HWND activeWindowHandle() {
  WindowSystemLock lock(windowSystemMutex());
  return live(state().active);
}

HWND focusWindowHandle() {
  WindowSystemLock lock(windowSystemMutex());
  return live(state().focus);
}

HWND activate(HWND next) {
  HWND previous;
  bool nextMinimized = false;
  {
    WindowSystemLock lock(windowSystemMutex());
    previous = live(state().active);
    if (previous == next) return previous;
    state().active = next;
    if (Window* window = findWindow(next)) {
      window->activation = nextActivation();
      nextMinimized = window->style & WS_MINIMIZE;
    }
  }
  if (previous) {
    SendMessageA(previous, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(next));
    SendMessageA(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(next));
  }
  if (!previous || !next) tellApplication(next != nullptr);
  if (next) {
    SendMessageA(next, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(previous));
    // The default handling of WM_ACTIVATE gives the window the focus.
    SendMessageA(next, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, nextMinimized), reinterpret_cast<LPARAM>(previous));
  } else {
    moveFocus(nullptr);
  }
  return previous;
}

void passActivationOn(HWND leaving) {
  HWND next;
  {
    WindowSystemLock lock(windowSystemMutex());
    if (live(state().active) != leaving) return;
    Window* window = mostRecentlyActivatedWindow();
    next = window && window->handle != leaving ? window->handle : nullptr;
  }
  activate(next);
}

HWND moveFocus(HWND next) {
  HWND previous;
  {
    WindowSystemLock lock(windowSystemMutex());
    previous = live(state().focus);
    if (previous == next) return previous;
    state().focus = next;
  }
  if (previous) SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
  if (next) SendMessageA(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

}  // namespace platform::windows
