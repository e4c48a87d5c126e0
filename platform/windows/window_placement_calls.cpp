// Showing, moving and sizing windows, and reading where they are.
#include <algorithm>

#include "activation.h"
#include "host/errors.h"
#include "painting.h"
#include "window_placement.h"
#include "window_table.h"

using namespace platform::windows;

namespace {

struct ShowCommand {
  bool known;
  bool activates;
  bool keepsState;  // shows the window as it is: minimised, maximised or normal
  ShowState target;
};

// Turns an SW_ command into what ShowWindow has to do. Where keepsState is set, the target is a
// placeholder that ShowWindow replaces with the window's current state.
ShowCommand showCommandOf(int command) {
  switch (command) {
    case SW_HIDE:
      return {true, false, true, ShowState::Normal};
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
    case SW_RESTORE:
      return {true, true, false, ShowState::Normal};
    case SW_SHOWNOACTIVATE:
      return {true, false, false, ShowState::Normal};
    case SW_SHOWMINIMIZED:
      return {true, true, false, ShowState::Minimized};
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      return {true, false, false, ShowState::Minimized};
    case SW_SHOWMAXIMIZED:
      return {true, true, false, ShowState::Maximized};
    case SW_SHOW:
      return {true, true, true, ShowState::Normal};
    case SW_SHOWNA:
      return {true, false, true, ShowState::Normal};
    default:
      return {false, false, false, ShowState::Normal};
  }
}

// These values are positions, not handles in the window table, so SetWindowPos must not look them
// up.
bool isSpecialInsertAfter(HWND insertAfter) {
  return insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM || insertAfter == HWND_TOPMOST ||
         insertAfter == HWND_NOTOPMOST;
}

// The procedure hears WM_SHOWWINDOW while the window still counts as visible. It may destroy the
// window meanwhile, hence the fresh lookup before the style is changed. Activation is passed on
// last, with the visible bit cleared and the lock released.
void hide(HWND handle) {
  SendMessageA(handle, WM_SHOWWINDOW, FALSE, 0);
  {
    WindowSystemLock lock(windowSystemMutex());
    if (Window* window = findWindow(handle)) window->style &= ~WS_VISIBLE;
  }
  passActivationOn(handle);
}

// Child windows are never active: activating commands leave them alone.
bool isTopLevel(HWND handle) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindow(handle);
  return window && !(window->style & WS_CHILD);
}

}  // namespace

BOOL WINAPI ShowWindow(HWND handle, int command) {
  bool wasVisible;
  ShowState current, target;
  ShowCommand show = showCommandOf(command);
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindowOrFail(handle);
    if (!window) return FALSE;
    if (!show.known) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    wasVisible = window->style & WS_VISIBLE;
    current = showStateOf(*window);
    target = show.keepsState ? current : show.target;
    // Restoring a window that was maximised before it was minimised maximises it again.
    if (command == SW_RESTORE && current == ShowState::Minimized && window->restoreMaximized) {
      target = ShowState::Maximized;
    }
  }
  if (command == SW_HIDE) {
    if (wasVisible) hide(handle);
    return wasVisible;
  }
  if (!wasVisible) {
    SendMessageA(handle, WM_SHOWWINDOW, TRUE, 0);
    WindowSystemLock lock(windowSystemMutex());
    if (Window* window = findWindow(handle)) {
      window->style |= WS_VISIBLE;
      invalidate(*window, nullptr, true);
    }
  }
  changeShowState(handle, target);
  // Showing erases at once; painting waits for WM_PAINT.
  if (!wasVisible) eraseNow(handle);
  if (show.activates && isTopLevel(handle)) activate(handle);
  return wasVisible;
}

BOOL WINAPI SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  RECT rect;
  bool activates;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindowOrFail(handle);
    if (!window) return FALSE;
    bool reorders = !(flags & SWP_NOZORDER);
    // Checked before anything is changed, so a bad handle to insert after leaves the window as it
    // was.
    if (reorders && !isSpecialInsertAfter(insertAfter) && !findWindowOrFail(insertAfter)) return FALSE;
    rect = window->rect;
    // A move keeps the size and the sizing below keeps the corner. For (10, 10, 110, 60), moving
    // to (200, 20) gives (200, 20, 300, 70); a width of 50 then puts the right edge at 250.
    // Negative sizes count as 0.
    if (!(flags & SWP_NOMOVE)) rect = {x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
    if (!(flags & SWP_NOSIZE)) {
      rect.right = rect.left + std::max(width, 0);
      rect.bottom = rect.top + std::max(height, 0);
    }
    if (reorders && insertAfter == HWND_TOPMOST) window->exStyle |= WS_EX_TOPMOST;
    if (reorders && insertAfter == HWND_NOTOPMOST) window->exStyle &= ~WS_EX_TOPMOST;
    if (flags & SWP_SHOWWINDOW) window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) window->style &= ~WS_VISIBLE;
    // Read after the show and hide flags have been applied, so a window shown by this call can be
    // activated and one hidden by it is not.
    activates = !(flags & SWP_NOACTIVATE) && (window->style & WS_VISIBLE) && !(window->style & WS_CHILD);
  }
  // A new size needs the frame measured again, because shifting the client area would keep its old
  // size. A pure move takes the cheaper shift unless SWP_FRAMECHANGED asks for measuring.
  placeWindow(handle, rect, !(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED), false);
  if (flags & SWP_HIDEWINDOW) passActivationOn(handle);
  if (activates) activate(handle);
  return TRUE;
}

BOOL WINAPI GetWindowRect(HWND handle, LPRECT rect) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window) return FALSE;
  *rect = window->rect;
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, LPRECT rect) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window) return FALSE;
  // The stored area is in screen coordinates, while callers get one that starts at the origin:
  // (103, 126, 503, 426) is reported as (0, 0, 400, 300).
  const RECT& client = window->client;
  *rect = {0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND handle, LPPOINT point) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window) return FALSE;
  point->x += window->client.left;
  point->y += window->client.top;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND handle, LPPOINT point) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window) return FALSE;
  point->x -= window->client.left;
  point->y -= window->client.top;
  return TRUE;
}
