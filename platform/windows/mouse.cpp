// The mouse as the platform reports it: the position GetCursorPos answers, the buttons held,
// and the messages a move or a click becomes for the window under it.
#include "mouse.h"

#include "message_queue.h"
#include "message_waiting.h"
#include "window_input.h"
#include "window_table.h"
#include "without_throwing.h"

namespace platform::window_input {
namespace {

// Under the window system's lock.
POINT pointer{0, 0};
WPARAM buttonsHeld = 0;

WPARAM buttonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return MK_LBUTTON;
    case MouseButton::Right:
      return MK_RBUTTON;
    case MouseButton::Middle:
      return MK_MBUTTON;
  }
  return 0;
}

UINT buttonMessage(MouseButton button, bool down) {
  switch (button) {
    case MouseButton::Left:
      return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MouseButton::Right:
      return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case MouseButton::Middle:
      return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

void deliver(UINT message, POINT screen) {
  HWND target = activeWindow();
  if (!target) return;
  const LRESULT hit = SendMessageA(target, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  // Over no part of the window: whatever lies beneath is no window of the program's.
  if (hit == HTNOWHERE) return;
  // Over the frame nothing is posted (the host draws no frame to act on), but the cursor follows.
  if (hit != HTCLIENT) {
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
    return;
  }
  std::thread::id owner;
  {
    windows::WindowSystemLock lock(windows::windowSystemMutex());
    windows::Window* window = windows::findWindow(target);
    if (!window) return;
    owner = window->thread;
    windows::MessageQueue& queue = windows::queueOf(owner);
    WPARAM keys = buttonsHeld;
    if (queue.keyboard().isDown(VK_SHIFT)) keys |= MK_SHIFT;
    if (queue.keyboard().isDown(VK_CONTROL)) keys |= MK_CONTROL;
    const MSG posted{target, message, keys,
                     MAKELPARAM(screen.x - window->client.left, screen.y - window->client.top),
                     windows::messageTime(), screen};
    // Input that finds no memory for its message is lost, as a full input queue loses it.
    const bool queued = withoutThrowing([&] { queue.postMouseInput(posted); return true; }, [] { return false; });
    if (!queued) return;
  }
  windows::wakeOwner(owner);
}

void notePosition(POINT screen) {
  windows::WindowSystemLock lock(windows::windowSystemMutex());
  pointer = screen;
}

}  // namespace

void mouseMoved(POINT screen) {
  notePosition(screen);
  deliver(WM_MOUSEMOVE, screen);
}

void mouseButton(MouseButton button, bool down, POINT screen) {
  {
    windows::WindowSystemLock lock(windows::windowSystemMutex());
    pointer = screen;
    buttonsHeld = down ? buttonsHeld | buttonBit(button) : buttonsHeld & ~buttonBit(button);
  }
  deliver(buttonMessage(button, down), screen);
}

}  // namespace platform::window_input

namespace platform::windows {

void mouseInputTaken(const MSG& message) {
  const LRESULT hit = SendMessageA(message.hwnd, WM_NCHITTEST, 0, MAKELPARAM(message.pt.x, message.pt.y));
  SendMessageA(message.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(message.hwnd), MAKELPARAM(hit, message.message));
}

}  // namespace platform::windows

BOOL WINAPI GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  platform::windows::WindowSystemLock lock(platform::windows::windowSystemMutex());
  *point = platform::window_input::pointer;
  return TRUE;
}
