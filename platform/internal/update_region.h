// What BeginPaint takes from the window system: the part of a window that needs painting.
#pragma once

#include "host/base_types.h"

namespace platform {

// The window's update rectangle (client coordinates) and whether its background still needs
// erasing; both are cleared. False for a window that is not one.
bool takeUpdateRegion(HWND window, RECT& update, bool& erase);

}  // namespace platform
