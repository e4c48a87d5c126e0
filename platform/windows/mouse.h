// The mouse's part in taking messages (mouse.cpp).
#pragma once

#include "host/window_messages.h"

namespace platform::windows {

// A mouse message of the input was taken from the queue: as on the platform, the window is
// asked where the point lies and sent WM_SETCURSOR before the program sees the message.
// Called without the window system's lock.
void mouseInputTaken(const MSG& message);

}  // namespace platform::windows
