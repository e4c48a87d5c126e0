// Whether the window's X connection has anything for SDL's event pump, asked without a
// round trip: the pump itself costs more than a frame's drawing when run on every message
// check. Only X11 is watched; elsewhere nobody can tell, and the pump runs every time.
#pragma once

#include <SDL.h>

namespace platform::displays {

class XConnectionWatch {
 public:
  explicit XConnectionWatch(SDL_Window* window);

  bool watched() const { return xDisplay != nullptr; }
  // Xlib holds events it read along with a reply, or the socket has bytes to read.
  bool hasInput() const;

 private:
  void* xDisplay = nullptr;
};

}  // namespace platform::displays
