// Whether a window manager answers the window's requests to change its state, such as full
// screen. On X11 one names itself on the root window (a bare Xvfb has none); elsewhere the
// desktop's compositor always does.
#pragma once

#include <SDL.h>

namespace platform::displays {

bool windowManagerAnswers(SDL_Window* window);

}  // namespace platform::displays
