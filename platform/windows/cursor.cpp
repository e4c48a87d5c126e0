// The cursor: the shape SetCursor chose, and the display count ShowCursor moves (shown while
// it is 0 or more). WM_SETCURSOR's default handling sets the class cursor over the client area
// and the sizing arrows over a window's edges.
#include "cursor.h"

#include <atomic>

#include "window_classes.h"
#include "window_table.h"

namespace {

std::atomic<HCURSOR> currentCursor{nullptr};
std::atomic<int> displayCount{0};

LPCSTR cursorOverEdge(int hitTest) {
  switch (hitTest) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
  }
  return IDC_ARROW;
}

}  // namespace

HCURSOR WINAPI SetCursor(HCURSOR cursor) { return currentCursor.exchange(cursor); }

HCURSOR WINAPI GetCursor(void) { return currentCursor.load(); }

int WINAPI ShowCursor(BOOL show) { return displayCount += show ? 1 : -1; }

namespace platform::windows {

// A child's parent decides first; TRUE from it ends the matter.
LRESULT defaultSetCursor(HWND window, LPARAM lParam) {
  HWND parent = nullptr;
  HCURSOR fromClass = nullptr;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* found = findWindow(window);
    if (found == nullptr) return FALSE;
    parent = found->parent;
    fromClass = classCursor(found->classAtom);
  }
  if (parent != nullptr && SendMessageA(parent, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), lParam)) return TRUE;
  auto hitTest = static_cast<short>(LOWORD(lParam));
  if (hitTest == HTCLIENT) {
    if (fromClass != nullptr) SetCursor(fromClass);
  } else if (hitTest != HTERROR && hitTest != HTNOWHERE) {
    SetCursor(LoadCursorA(nullptr, cursorOverEdge(hitTest)));
  }
  return FALSE;
}

}  // namespace platform::windows
