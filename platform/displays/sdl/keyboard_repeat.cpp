/*
 * Asks the X server for its auto-repeat timing and keeps the fixed defaults whenever that cannot
 * be had.
 */
#include "keyboard_repeat.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>

namespace platform::displays {

KeyRepeat keyboardRepeatOf(SDL_Window* window) {
  KeyRepeat repeat{std::chrono::milliseconds(500), std::chrono::milliseconds(33)};
  SDL_SysWMinfo info;
  // SDL checks this version and fails the query if it is not filled in.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return repeat;
  unsigned delay = 0, interval = 0;
  if (XkbGetAutoRepeatRate(info.info.x11.display, XkbUseCoreKbd, &delay, &interval) && delay > 0 && interval > 0) {
    repeat = {std::chrono::milliseconds(delay), std::chrono::milliseconds(interval)};
  }
  return repeat;
}

}  // namespace platform::displays
