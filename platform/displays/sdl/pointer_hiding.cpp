#include "pointer_hiding.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::displays {

void PointerHiding::frameShown(bool fullScreen, Clock::time_point now) {
  overFrame = true;
  // Where the pointer stands now is no move, whatever the window does around it.
  screenPosition(lastX, lastY);
  setVisible(!fullScreen);
  hideAt = fullScreen ? Clock::time_point::max() : now + stillness;
}

void PointerHiding::frameLeft() {
  overFrame = false;
  setVisible(true);
  hideAt = Clock::time_point::max();
}

void PointerHiding::moved(Clock::time_point now) {
  int x = 0, y = 0;
  if (screenPosition(x, y) && x == lastX && y == lastY) return;
  lastX = x;
  lastY = y;
  if (!overFrame) return;
  setVisible(true);
  hideAt = now + stillness;
}

int PointerHiding::hideWhenDue(Clock::time_point now) {
  if (hideAt == Clock::time_point::max()) return -1;
  if (now < hideAt) return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(hideAt - now).count());
  setVisible(false);
  hideAt = Clock::time_point::max();
  return -1;
}

void PointerHiding::programShows(bool shows) {
  programShowsCursor = shows;
  apply();
}

void PointerHiding::setVisible(bool visible) {
  displayShows = visible;
  apply();
}

// SDL's pointer is one for the process: asked, not remembered.
void PointerHiding::apply() {
  const int wanted = displayShows && programShowsCursor ? SDL_ENABLE : SDL_DISABLE;
  if (SDL_ShowCursor(SDL_QUERY) != wanted) SDL_ShowCursor(wanted);
}

// SDL's own answer on X11 is what the pointer's last raw motion left, which a plain move does
// not update: the X server is asked.
bool PointerHiding::screenPosition(int& x, int& y) const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    SDL_GetGlobalMouseState(&x, &y);
    return true;
  }
  Window root = 0, child = 0;
  int windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &x, &y, &windowX, &windowY,
                       &buttons) != 0;
}

}  // namespace platform::displays
