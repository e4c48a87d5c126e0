// The X server going away (killed, the session ended) ends the run: Xlib would print its own
// lines and exit(1). Instead one line of ours says so, the recording so far is put in place,
// and the run ends with displayLostExitCode. Only X11 has the notice; elsewhere it does nothing.
#pragma once

namespace platform::displays {

constexpr int displayLostExitCode = 5;

// For the display SDL has open, once SDL's video is up.
void endTheRunWhenTheDisplayGoesAway();

}  // namespace platform::displays
