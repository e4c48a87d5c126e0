// The process's windows, behind the one lock of the window system. Window procedures are
// never called while the lock is held: they may call back into any window function.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "host/window_messages.h"

namespace platform::windows {

struct Window {
  HWND handle;
  ATOM classAtom;
  WNDPROC procedure;
  DWORD style;
  DWORD exStyle;
  HMENU menu;
  HWND parent;             // null for a top-level window
  std::string title;
  std::thread::id thread;  // the owner: its queue receives what is posted to the window
  RECT rect;               // screen coordinates
  RECT client;             // screen coordinates, as the frame was at the last placement
  RECT normalRect;         // where restoring puts a minimised or maximised window
  bool restoreMaximized;   // a window minimised from maximised is restored maximised
  bool destroying;         // WM_DESTROY has been sent
  uint64_t activation;     // larger: shown or activated more recently
  LONG_PTR userData;       // GWLP_USERDATA: the program's own value
  // What needs painting, in client coordinates: the bounding rectangle of the update region.
  RECT update;
  bool erasePending;       // BeginPaint sends WM_ERASEBKGND first
};

std::mutex& windowSystemMutex();
using WindowSystemLock = std::unique_lock<std::mutex>;

// All of these need the lock held.
// A new window with a handle never given out before.
Window& addWindow();
void removeWindow(HWND handle);
// Null for a handle that is not a live window.
Window* findWindow(HWND handle);
bool classHasWindows(ATOM classAtom);
// The visible top-level window activated last, or null.
Window* mostRecentlyActivatedWindow();
// The first window after `after` (null: from the start), in the order they were made, that is
// not a child and was made before `before`; null when there is none. Walking with it takes no
// memory, and the lock may be let go between steps.
HWND nextTopLevelWindow(HWND after, HWND before);
// The handle the next window will get: every window made so far comes before it.
HWND nextWindowHandle();
// The top-level window that contains `window`: itself when it is one.
Window& topLevelOf(Window& window);
uint64_t nextActivation();

// Looks the window up; sets ERROR_INVALID_WINDOW_HANDLE when it is not one.
Window* findWindowOrFail(HWND handle);

}  // namespace platform::windows
