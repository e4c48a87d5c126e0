#include "window_table.h"

#include <functional>
#include <map>

#include "everlasting.h"
#include "host/errors.h"

namespace platform::windows {
namespace {

struct WindowTable {
  std::map<HWND, Window> windows;
  // Handles count up and are never reused, so a stale handle never names a newer window.
  // Even, and above the special values HWND_TOP (0), HWND_BOTTOM (1) and 0xFFFF (broadcast).
  uintptr_t nextHandle = 0x10010;
  uint64_t lastActivation = 0;
};

// Never destroyed: threads may still post while the process exits.
WindowTable& table() {
  static Everlasting<WindowTable> windows;
  return *windows;
}

}  // namespace

std::mutex& windowSystemMutex() {
  static Everlasting<std::mutex> mutex;
  return *mutex;
}

Window& addWindow() {
  HWND handle = reinterpret_cast<HWND>(table().nextHandle);
  table().nextHandle += 2;
  // Indexing a new key creates a zeroed Window, so fields the caller does not set start as null,
  // false or 0.
  Window& window = table().windows[handle];
  window.handle = handle;
  return window;
}

void removeWindow(HWND handle) { table().windows.erase(handle); }

Window* findWindow(HWND handle) {
  auto found = table().windows.find(handle);
  return found == table().windows.end() ? nullptr : &found->second;
}

Window* findWindowOrFail(HWND handle) {
  Window* window = findWindow(handle);
  if (!window) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return window;
}

bool classHasWindows(ATOM classAtom) {
  for (const auto& [handle, window] : table().windows) {
    if (window.classAtom == classAtom) return true;
  }
  return false;
}

Window* mostRecentlyActivatedWindow() {
  Window* latest = nullptr;
  for (auto& [handle, window] : table().windows) {
    if (!(window.style & WS_VISIBLE) || (window.style & WS_CHILD) || window.destroying) continue;
    // The strict comparison keeps the earlier-made window when two have the same activation
    // number.
    if (!latest || window.activation > latest->activation) latest = &window;
  }
  return latest;
}

HWND nextTopLevelWindow(HWND after, HWND before) {
  auto& windows = table().windows;
  for (auto at = after ? windows.upper_bound(after) : windows.begin(); at != windows.end() && std::less<HWND>()(at->first, before); ++at) {
    if (!(at->second.style & WS_CHILD)) return at->first;
  }
  return nullptr;
}

HWND nextWindowHandle() { return reinterpret_cast<HWND>(table().nextHandle); }

Window& topLevelOf(Window& window) {
  Window* outer = &window;
  while (outer->style & WS_CHILD) {
    Window* parent = findWindow(outer->parent);
    // A child whose parent is no longer in the table ends the climb and is returned itself.
    if (!parent) break;
    outer = parent;
  }
  return *outer;
}

uint64_t nextActivation() { return ++table().lastActivation; }

}  // namespace platform::windows
