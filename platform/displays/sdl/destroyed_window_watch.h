// A window destroyed from outside (xdotool windowclose, a session tearing down) must end the
// program like a close. On X11 the window's own DestroyNotify says so; afterwards every
// request that names the window fails with BadWindow or BadDrawable, which Xlib's default
// handler would turn into an exit(1). This watch sees the notice and lets those errors pass.
// Only X11 has the notice; elsewhere the watch does nothing.
#pragma once

#include <SDL.h>

namespace platform::displays {

class DestroyedWindowWatch {
 public:
  explicit DestroyedWindowWatch(SDL_Window* window);
  ~DestroyedWindowWatch();

  // True when `event` says the watched window was destroyed.
  bool isDestroyNotice(const SDL_Event& event) const;
  // Takes the errors still on their way while the watch is in place: call after destroying
  // the window, before SDL closes the display (and puts Xlib's own handler back).
  void drainErrors() const;

 private:
  unsigned long windowId = 0;  // the X window; 0 where the display is not X11
  void* xDisplay = nullptr;
  // The window watched before this one, watched again when this one goes (a test may open
  // a second display).
  unsigned long previousWindowId = 0;
};

}  // namespace platform::displays
