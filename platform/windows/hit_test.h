// The default answer to WM_NCHITTEST, for DefWindowProcA: which part of the window a point in
// screen coordinates lies on.
#pragma once

#include "host/window_messages.h"

namespace platform::windows {

LRESULT defaultHitTest(HWND window, POINT point);

}  // namespace platform::windows
