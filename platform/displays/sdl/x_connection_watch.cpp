/*
 * Finds the window's X11 connection and asks it for pending input without waiting; hasInput() must
 * be called only when watched() is true.
 */
#include "x_connection_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace platform::displays {

XConnectionWatch::XConnectionWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL needs the caller's version before it fills in the struct.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) xDisplay = info.info.x11.display;
}

bool XConnectionWatch::hasInput() const {
  Display* connection = static_cast<Display*>(xDisplay);
  if (XEventsQueued(connection, QueuedAlready) > 0) return true;
  pollfd socket{ConnectionNumber(connection), POLLIN, 0};
  return poll(&socket, 1, 0) > 0;
}

}  // namespace platform::displays
