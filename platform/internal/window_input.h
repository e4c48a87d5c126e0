// What a display feeds into the window system: input and window-state changes, delivered
// as the platform delivers them, to the active top-level window.
#pragma once

#include "host/base_types.h"

namespace platform::window_input {

// The top-level window that receives input (the last one shown or activated); null if none.
HWND activeWindow();

// Posts WM_KEYDOWN or WM_KEYUP with the platform's lParam (repeat count 1, previous-state
// bit set for repeats and releases, transition bit for releases).
void keyEvent(UINT virtualKey, bool down, bool repeat);

// The mouse, at `screen` (screen coordinates), moved or had a button pressed or released. The
// active window is asked where that is (WM_NCHITTEST). Over its client area it is posted the
// mouse message, in client coordinates, with the buttons and keys held (WM_SETCURSOR is sent
// as the program takes it); over its frame it is only sent WM_SETCURSOR; beside it, nothing.
enum class MouseButton { Left, Right, Middle };
void mouseMoved(POINT screen);
void mouseButton(MouseButton button, bool down, POINT screen);

// The user minimised or restored the window: as ShowWindow(SW_MINIMIZE / SW_RESTORE).
void minimize();
void restore();

// The user moved the window: its client area's corner is now at (x, y) on the screen, as
// SetWindowPos would put it there.
void clientMoved(int32_t x, int32_t y);

// The window's close button: WM_SYSCOMMAND with SC_CLOSE.
void close();

// Another application took the foreground, or the user came back: the active window is
// deactivated (WM_NCACTIVATE, WM_ACTIVATE with WA_INACTIVE, WM_ACTIVATEAPP FALSE, WM_KILLFOCUS)
// or activated again (WM_ACTIVATEAPP TRUE, WM_NCACTIVATE, WM_ACTIVATE with WA_ACTIVE, WM_SETFOCUS).
void foregroundLost();
void foregroundRegained();

// The screen size that GetSystemMetrics reports; DirectDraw sets it on a mode change.
void setScreenSize(int32_t width, int32_t height);

}  // namespace platform::window_input
