// What a window's handle tells about it: styles, menu, title, visibility.
#include <algorithm>
#include <cstring>

#include "host/errors.h"
#include "window_table.h"

using namespace platform::windows;

namespace {

// A window value that GetWindowLong and SetWindowLong reach by index.
struct WindowValue {
  DWORD* style = nullptr;
  LONG_PTR* userData = nullptr;
  WNDPROC* procedure = nullptr;

  LONG_PTR get() const {
    if (style) return static_cast<LONG>(*style);
    if (userData) return *userData;
    return reinterpret_cast<LONG_PTR>(*procedure);
  }
  void set(LONG_PTR value) const {
    if (style) *style = static_cast<DWORD>(value);
    if (userData) *userData = value;
    if (procedure) *procedure = reinterpret_cast<WNDPROC>(value);
  }
};

// What `index` names; false (and ERROR_INVALID_INDEX) for an index the window lacks. The
// procedure fits a LONG only where pointers do, so only the pointer-sized calls reach it.
bool windowValue(Window& window, int index, bool pointerSized, WindowValue& value) {
  if (index == GWL_STYLE) {
    value.style = &window.style;
  } else if (index == GWL_EXSTYLE) {
    value.style = &window.exStyle;
  } else if (index == GWLP_USERDATA) {
    value.userData = &window.userData;
  } else if (index == GWLP_WNDPROC && pointerSized) {
    value.procedure = &window.procedure;
  } else {
    SetLastError(ERROR_INVALID_INDEX);
    return false;
  }
  return true;
}

LONG_PTR getWindowValue(HWND handle, int index, bool pointerSized) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  WindowValue value;
  return window && windowValue(*window, index, pointerSized, value) ? value.get() : 0;
}

// The frame is measured again only at the next placement that may change it, as on the
// platform (a resize, or SWP_FRAMECHANGED).
LONG_PTR setWindowValue(HWND handle, int index, bool pointerSized, LONG_PTR newValue) {
  WindowSystemLock lock(windowSystemMutex());
  Window* window = findWindowOrFail(handle);
  WindowValue value;
  if (!window || !windowValue(*window, index, pointerSized, value)) return 0;
  LONG_PTR previous = value.get();
  value.set(newValue);
  return previous;
}

}  // namespace

LONG WINAPI GetWindowLongA(HWND handle, int index) {
  return static_cast<LONG>(getWindowValue(handle, index, sizeof(LONG) == sizeof(LONG_PTR)));
}

LONG WINAPI SetWindowLongA(HWND handle, int index, LONG newLong) {
  return static_cast<LONG>(setWindowValue(handle, index, sizeof(LONG) == sizeof(LONG_PTR), newLong));
}

LONG_PTR WINAPI GetWindowLongPtrA(HWND handle, int index) { return getWindowValue(handle, index, true); }

LONG_PTR WINAPI SetWindowLongPtrA(HWND handle, int index, LONG_PTR newLong) {
  return setWindowValue(handle, index, true, newLong);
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

