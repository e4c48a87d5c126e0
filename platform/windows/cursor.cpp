// The cursor: the shape SetCursor chose, and the display count ShowCursor moves (shown while
// it is 0 or more), both handed to the display. WM_SETCURSOR's default handling sets the class
// cursor over the client area and the sizing arrows over a window's edges.
#include "cursor.h"

#include <mutex>

#include "cursor_resources.h"
#include "display_backend.h"
#include "window_classes.h"
#include "window_table.h"

namespace {

struct CursorState {
  std::mutex mutex;
  HCURSOR current = nullptr;
  int displayCount = 0;
  // What the display was told last, so that it hears only of changes.
  platform::DisplayBackend* toldDisplay = nullptr;
  const platform::CursorShape* toldShape = nullptr;

  // Needs the mutex.
  void tellDisplay() {
    platform::DisplayBackend* display = platform::activeDisplay();
    const platform::CursorShape* shape =
        displayCount >= 0 && current ? platform::windows::cursorShapeOf(current) : nullptr;
    if (!display || (display == toldDisplay && shape == toldShape)) return;
    toldDisplay = display;
    toldShape = shape;
    display->setCursor(shape);
  }
};

CursorState& cursorState() {
  static CursorState* state = new CursorState;
  return *state;
}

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

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
  CursorState& state = cursorState();
  std::lock_guard<std::mutex> lock(state.mutex);
  HCURSOR previous = state.current;
  state.current = cursor;
  state.tellDisplay();
  return previous;
}

HCURSOR WINAPI GetCursor(void) {
  CursorState& state = cursorState();
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.current;
}

int WINAPI ShowCursor(BOOL show) {
  CursorState& state = cursorState();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.displayCount += show ? 1 : -1;
  state.tellDisplay();
  return state.displayCount;
}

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
