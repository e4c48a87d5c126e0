// Creating and destroying windows, with the messages the platform sends meanwhile.
#include <algorithm>

#include "activation.h"
#include "host/errors.h"
#include "message_queue.h"
#include "screen_metrics.h"
#include "window_classes.h"
#include "window_placement.h"
#include "window_table.h"
#include "without_throwing.h"

using namespace platform::windows;

namespace {

LONG orZero(int value) { return value == CW_USEDEFAULT ? 0 : value; }

// A pop-up takes CW_USEDEFAULT as 0; an overlapped window gets a default place and size.
RECT initialRect(DWORD style, int x, int y, int width, int height) {
  // Either bit rules out the default rectangle. Negative sizes become 0, so right and bottom never
  // lie before left and top.
  if (style & (WS_POPUP | WS_CHILD)) {
    LONG left = orZero(x), top = orZero(y);
    return {left, top, left + std::max<LONG>(orZero(width), 0), top + std::max<LONG>(orZero(height), 0)};
  }
  RECT fallback = defaultOverlappedRect();
  LONG left = x == CW_USEDEFAULT ? fallback.left : x;
  // CW_USEDEFAULT in x decides for y too, and in width for height; the y or height passed along is
  // then ignored. On a 1024 by 768 screen, x = CW_USEDEFAULT, y = 50, width 300 and height 200
  // give {128, 96, 428, 296}.
  LONG top = x == CW_USEDEFAULT ? fallback.top : y;
  bool defaultSize = width == CW_USEDEFAULT;
  LONG w = defaultSize ? fallback.right - fallback.left : std::max(width, 0);
  LONG h = defaultSize ? fallback.bottom - fallback.top : std::max(height, 0);
  return {left, top, left + w, top + h};
}

// What the platform adds itself: top-level windows clip their siblings, and an overlapped
// window always has a caption.
DWORD creationStyle(DWORD style) {
  // These three bits are left out because CreateWindowExA applies them only after WM_CREATE,
  // through changeShowState and ShowWindow. Until then the window counts as hidden and neither
  // minimised nor maximised.
  style &= ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  if (!(style & WS_CHILD)) style |= WS_CLIPSIBLINGS;
  if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION;
  return style;
}

// What WM_NCCREATE and WM_CREATE point to: the window as it is being made.
CREATESTRUCTA creationParameters(const Window& window, LPVOID param, HINSTANCE instance, HWND parent, LPCSTR windowName,
                                 LPCSTR className) {
  CREATESTRUCTA creation{};
  creation.lpCreateParams = param;
  creation.hInstance = instance;
  creation.hMenu = window.menu;
  creation.hwndParent = parent;
  creation.cx = window.rect.right - window.rect.left;
  creation.cy = window.rect.bottom - window.rect.top;
  creation.x = window.rect.left;
  creation.y = window.rect.top;
  // The style as creationStyle changed it, not as the caller passed it.
  creation.style = static_cast<LONG>(window.style);
  // The name and class are the caller's own pointers, not the stored title, so they are good only
  // while CreateWindowExA runs.
  creation.lpszName = windowName;
  creation.lpszClass = className;
  creation.dwExStyle = window.exStyle;
  return creation;
}

}  // namespace

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  CREATESTRUCTA creation;
  // What can run out of memory comes before the window enters the table.
  HWND handle = platform::failingWithoutMemory<HWND>(nullptr, [&]() -> HWND {
    WindowSystemLock lock(windowSystemMutex());
    WindowClassInfo windowClass = findWindowClass(className, instance);
    if (!windowClass.atom) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    if (parent && !findWindowOrFail(parent)) return nullptr;
    std::string title = windowName && !IS_INTRESOURCE(windowName) ? windowName : "";
    queueOf(std::this_thread::get_id());
    Window& window = addWindow();
    window.classAtom = windowClass.atom;
    window.procedure = windowClass.procedure;
    window.style = creationStyle(style);
    window.exStyle = exStyle;
    window.menu = menu;
    window.parent = parent;
    window.title = std::move(title);
    window.thread = std::this_thread::get_id();
    window.rect = initialRect(window.style, x, y, width, height);
    window.normalRect = window.rect;
    window.client = clientAreaOf(window);
    window.restoreMaximized = false;
    window.destroying = false;
    window.activation = 0;
    window.update = {};
    window.erasePending = false;
    creation = creationParameters(window, param, instance, parent, windowName, className);
    return window.handle;
  });
  if (!handle) return nullptr;

  if (!SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&creation))) {
    WindowSystemLock lock(windowSystemMutex());
    removeWindow(handle);
    return nullptr;
  }
  if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  sendInitialSizeAndMove(handle);
  if (style & WS_MINIMIZE) {
    changeShowState(handle, ShowState::Minimized);
  } else if (style & WS_MAXIMIZE) {
    changeShowState(handle, ShowState::Maximized);
  }
  if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
  // The procedure may have destroyed the window meanwhile.
  return IsWindow(handle) ? handle : nullptr;
}

BOOL WINAPI DestroyWindow(HWND handle) {
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* window = findWindowOrFail(handle);
    if (!window) return FALSE;
    if (window->thread != std::this_thread::get_id()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // Set before any message goes out, so a procedure that calls DestroyWindow again from
    // WM_DESTROY gets TRUE and no second round of messages.
    if (window->destroying) return TRUE;
    window->destroying = true;
    window->style &= ~WS_VISIBLE;
  }
  passActivationOn(handle);
  // The handle stays in the table through both messages, so the procedure can still use it while
  // cleaning up.
  SendMessageA(handle, WM_DESTROY, 0, 0);
  SendMessageA(handle, WM_NCDESTROY, 0, 0);
  WindowSystemLock lock(windowSystemMutex());
  // Done after the last message, so that whatever the procedure posted to the window while being
  // destroyed goes too.
  queueOf(std::this_thread::get_id()).discardMessagesFor(handle);
  removeWindow(handle);
  return TRUE;
}

BOOL WINAPI IsWindow(HWND handle) {
  WindowSystemLock lock(windowSystemMutex());
  // Stays true while a window is being destroyed, until removeWindow takes it out of the table.
  return findWindow(handle) != nullptr;
}
