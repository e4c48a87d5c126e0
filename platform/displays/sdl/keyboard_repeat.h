// The keyboard's repeat timing, which a held gamepad direction follows: the X server's
// auto-repeat delay and interval where the window is on X11, else the platform's defaults
// (half a second, then about 30 a second).
#pragma once

#include <SDL.h>

#include <chrono>

namespace platform::displays {

struct KeyRepeat {
  std::chrono::milliseconds delay;
  std::chrono::milliseconds interval;
};

KeyRepeat keyboardRepeatOf(SDL_Window* window);

}  // namespace platform::displays
