// The cursors LoadCursorA gives out: the system's own and the program's (RT_GROUP_CURSOR).
// Each is loaded once; the handle is the same on every load, as the platform shares them.
#pragma once

#include "cursor_shape.h"
#include "host/window_messages.h"

namespace platform::windows {

// What `cursor` looks like; null for a handle that is no cursor.
const CursorShape* cursorShapeOf(HCURSOR cursor);

}  // namespace platform::windows
