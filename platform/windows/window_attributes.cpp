// What a window's handle tells about it: styles, menu, title, visibility.
#include <algorithm>
#include <cstring>

#include "host/errors.h"
#include "window_table.h"

using namespace platform::windows;

namespace {

// The style or extended style that `index` names; null (and ERROR_INVALID_INDEX) otherwise.
DWORD* styleField(Window& window, int index) {
  if (index == GWL_STYLE) return &window.style;
  if (index == GWL_EXSTYLE) return &window.exStyle;
  SetLastError(ERROR_INVALID_INDEX);
  return nullptr;
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND handle, int index) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  DWORD* field = window ? styleField(*window, index) : nullptr;
  return field ? static_cast<LONG>(*field) : 0;
}

// The frame is measured again only at the next placement that may change it, as on the
// platform (a resize, or SWP_FRAMECHANGED).
LONG WINAPI SetWindowLongA(HWND handle, int index, LONG newLong) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  DWORD* field = window ? styleField(*window, index) : nullptr;
  if (!field) return 0;
  LONG previous = static_cast<LONG>(*field);
  *field = static_cast<DWORD>(newLong);
  return previous;
}

HMENU WINAPI GetMenu(HWND handle) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  return window ? window->menu : nullptr;
}

int WINAPI GetWindowTextA(HWND handle, LPSTR text, int maxCount) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  if (!window || !text || maxCount <= 0) return 0;
  size_t length = std::min(window->title.size(), static_cast<size_t>(maxCount - 1));
  std::memcpy(text, window->title.data(), length);
  text[length] = '\0';
  return static_cast<int>(length);
}

BOOL WINAPI IsWindowVisible(HWND handle) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindow(handle);
  return window && (window->style & WS_VISIBLE);
}

BOOL WINAPI IsIconic(HWND handle) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindow(handle);
  return window && (window->style & WS_MINIMIZE);
}

// Nothing is painted through window messages: frames reach the screen through DirectDraw.
BOOL WINAPI UpdateWindow(HWND handle) {
  WindowSystemLock lock(windowSystemMutex());
  return findWindowOrFail(handle) != nullptr;
}
