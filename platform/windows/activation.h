// The active window and the keyboard focus, and the messages that tell windows when either
// moves. The process is the only application: while none of its windows is active, another
// application has the foreground. Called without the window system's lock.
#pragma once

#include "host/window_messages.h"

namespace platform::windows {

// The active top-level window and the window with the focus; null when there is none.
HWND activeWindowHandle();
HWND focusWindowHandle();

// Makes `window`, a top-level window, the active one; null hands the foreground to another
// application. Returns the window that was active.
HWND activate(HWND window);

// The active window is being hidden or destroyed: the window activated before it takes over,
// or the foreground goes to another application when there is none.
void passActivationOn(HWND leaving);

// Gives `window` the focus (null: no window has it); returns the window that had it.
HWND moveFocus(HWND window);

}  // namespace platform::windows
