// Registered window classes: a name (compared without case) and the module that registered it.
#pragma once

#include "host/window_messages.h"

namespace platform::windows {

struct WindowClassInfo {
  ATOM atom;
  WNDPROC procedure;
};

// The cursor the class `atom` was registered with; null when none or no such class.
// Needs the window system's lock.
HCURSOR classCursor(ATOM atom);
// Its background brush (a brush, a COLOR_x + 1 value or null). Needs the window system's lock.
HBRUSH classBackground(ATOM atom);

// The class `name` (a string or MAKEINTATOM) visible to `instance`; atom 0 when there is none.
// Needs the window system's lock.
WindowClassInfo findWindowClass(LPCSTR name, HINSTANCE instance);

}  // namespace platform::windows
