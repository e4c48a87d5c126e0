#include "window_input.h"

#include "activation.h"
#include "keyboard.h"
#include "message_queue.h"
#include "message_waiting.h"
#include "screen_metrics.h"
#include "window_table.h"

namespace platform::window_input {
namespace {

// A change that sends rather than posts still ends the owner's WaitMessage.
void noteArrivalFor(HWND handle) {
  std::thread::id owner;
  {
    windows::WindowSystemLock lock(windows::windowSystemMutex());
    windows::Window* window = windows::findWindow(handle);
    // The handle was fetched under an earlier lock, so the window may be gone by now.
    if (!window) return;
    owner = window->thread;
    windows::queueOf(owner).noteArrival();
  }
  // The id was copied out because `window` must not be used once the lock is released.
  windows::wakeOwner(owner);
}

void showActiveWindow(int command) {
  if (HWND window = activeWindow()) {
    ShowWindow(window, command);
    noteArrivalFor(window);
  }
}

}  // namespace

HWND activeWindow() {
  windows::WindowSystemLock lock(windows::windowSystemMutex());
  windows::Window* window = windows::mostRecentlyActivatedWindow();
  return window ? window->handle : nullptr;
}

void keyEvent(UINT virtualKey, bool down, bool repeat) {
  if (HWND window = activeWindow()) {
    PostMessageA(window, down ? WM_KEYDOWN : WM_KEYUP, virtualKey, windows::keyMessageParam(virtualKey, down, repeat));
  }
}

void minimize() { showActiveWindow(SW_MINIMIZE); }

void restore() { showActiveWindow(SW_RESTORE); }

void clientMoved(int32_t x, int32_t y) {
  HWND window = activeWindow();
  RECT outer{};
  POINT corner{0, 0};
  if (!window || !GetWindowRect(window, &outer) || !ClientToScreen(window, &corner)) return;
  if (corner.x == x && corner.y == y) return;
  SetWindowPos(window, nullptr, outer.left + x - corner.x, outer.top + y - corner.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  noteArrivalFor(window);
}

void close() {
  // Posted, so the window's own procedure gets to handle the request on its thread.
  if (HWND window = activeWindow()) PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void foregroundLost() {
  if (HWND window = windows::activeWindowHandle()) {
    windows::activate(nullptr);
    noteArrivalFor(window);
  }
}

// The window that was active when the foreground was lost is the one activated last.
void foregroundRegained() {
  if (HWND window = activeWindow()) {
    windows::activate(window);
    noteArrivalFor(window);
  }
}

void setScreenSize(int32_t width, int32_t height) { windows::setScreenSize(width, height); }

}  // namespace platform::window_input
