// The default handling of WM_SETCURSOR (cursor.cpp), for DefWindowProcA.
#pragma once

#include "host/window_messages.h"

namespace platform::windows {

LRESULT defaultSetCursor(HWND window, LPARAM lParam);

}  // namespace platform::windows
