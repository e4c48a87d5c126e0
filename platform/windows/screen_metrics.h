// The screen and the frames drawn around windows. The metrics are those of a classic desktop
// without a task bar: the work area is the whole screen.
#pragma once

#include "host/window_messages.h"

namespace platform::windows {

// How far a window's rectangle reaches beyond its client area on each side.
struct FrameInsets {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

FrameInsets frameInsets(DWORD style, DWORD exStyle, bool hasMenu);

SIZE screenSize();
void setScreenSize(LONG width, LONG height);
// Back to the size the active display's desktop has.
void forgetScreenSize();
RECT workArea();

// Where a minimised window lies: off the screen, as the platform parks it.
RECT minimizedRect();
// The window rectangle that gives a maximised window the whole work area, frame outside it.
RECT maximizedRect(DWORD style, DWORD exStyle, bool hasMenu);
// Where an overlapped window made with CW_USEDEFAULT goes.
RECT defaultOverlappedRect();

}  // namespace platform::windows
