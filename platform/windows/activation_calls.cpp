// Activating windows and moving the keyboard focus on the program's request.
#include "activation.h"
#include "window_table.h"

using namespace platform::windows;

namespace {

// The top-level window to activate for `handle`; null when it is not a window, or when it
// belongs to another thread and `ownThreadOnly`.
HWND topLevelToActivate(HWND handle, bool ownThreadOnly) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window || (ownThreadOnly && window->thread != std::this_thread::get_id())) return nullptr;
  return topLevelOf(*window).handle;
}

}  // namespace

HWND WINAPI SetActiveWindow(HWND handle) {
  HWND window = topLevelToActivate(handle, true);
  return window ? activate(window) : nullptr;
}

HWND WINAPI GetActiveWindow(void) { return activeWindowHandle(); }

BOOL WINAPI SetForegroundWindow(HWND handle) {
  HWND window = topLevelToActivate(handle, false);
  if (!window) return FALSE;
  activate(window);
  return TRUE;
}

// The application's windows are the only ones the layer knows.
HWND WINAPI GetForegroundWindow(void) { return activeWindowHandle(); }

HWND WINAPI SetFocus(HWND handle) {
  if (!handle) return moveFocus(nullptr);
  HWND topLevel = topLevelToActivate(handle, true);
  if (!topLevel) return nullptr;
  HWND previous = focusWindowHandle();
  // Focusing a window of an inactive top-level window activates that first.
  activate(topLevel);
  moveFocus(handle);
  return previous;
}

HWND WINAPI GetFocus(void) { return focusWindowHandle(); }
