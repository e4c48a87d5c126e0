// The session's one display adapter: the mode it shows, who holds it exclusively, and where
// frames go (frames.h). Without an active display it acts as a headless adapter (1024x768x32 desktop,
// the common modes at 8, 16 and 32 bits) whose frames go nowhere.
#pragma once

#include <vector>

#include "display_backend.h"

namespace platform::directdraw {

DisplayMode desktopMode();
DisplayMode currentMode();
// Every mode checkMode accepts, smallest first, at each of 8, 16 and 32 bits.
std::vector<DisplayMode> offeredModes();

// The rate every mode is shown at, in hertz.
const DWORD refreshRate = 60;

// DD_OK, or the platform's answer for a mode the adapter does not offer.
HRESULT checkMode(const DisplayMode& mode);
// Shows `mode`; the screen size the window system reports follows.
void changeMode(const DisplayMode& mode);
void restoreDesktopMode();

// The DirectDraw object that holds the display exclusively, or null.
const void* exclusiveOwner();
void takeExclusive(const void* owner, HWND window);
void giveBackExclusive(HWND window);

}  // namespace platform::directdraw
