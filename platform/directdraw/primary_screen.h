// The primary as the screen GDI and the window system see (screen_surface.h).
#pragma once

namespace platform::directdraw {

// From now on a window's DC draws onto the newest primary; idempotent.
void offerPrimaryAsScreen();

}  // namespace platform::directdraw
