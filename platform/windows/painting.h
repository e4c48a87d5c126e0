// A window's update region, kept as its bounding rectangle, and the WM_PAINT it stands for.
#pragma once

#include <thread>

#include "message_queue.h"
#include "window_table.h"

namespace platform::windows {

// Adds `rect` (client coordinates; null: the whole client area) to what needs painting.
// Needs the window system's lock.
void invalidate(Window& window, const RECT* rect, bool erase);

// Sends WM_ERASEBKGND now where an erase is pending, as showing and sizing do; the update
// region stays for WM_PAINT. Called without the lock.
void eraseNow(HWND window);

// WM_PAINT for a window of `thread` that passes `filter` and needs painting. It is never queued:
// it is made whenever nothing else is waiting, until the window is validated. Needs the lock.
bool paintMessage(std::thread::id thread, const MessageFilter& filter, MSG& found);

}  // namespace platform::windows
