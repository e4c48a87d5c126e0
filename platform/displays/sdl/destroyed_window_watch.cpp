#include "destroyed_window_watch.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::displays {
namespace {

// Xlib's error handler is process-wide; so is the one window it watches.
Window watchedWindow = 0;
// Before the notice arrives, SDL may still handle the window's earlier events, and its
// requests then fail naming a window already gone (not always by its id); after it, the
// graphics context SDL drew into the window with is gone too. A window error never ends
// the program: the notice follows and closes it.
bool watchedWindowDestroyed = false;
XErrorHandler otherHandler = nullptr;

int spareDestroyedWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
  if (error->error_code == BadGC) return 0;
  return otherHandler ? otherHandler(display, error) : 0;
}

}  // namespace

DestroyedWindowWatch::DestroyedWindowWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  windowId = info.info.x11.window;
  xDisplay = info.info.x11.display;
  previousWindowId = watchedWindow;
  watchedWindow = windowId;
  XErrorHandler replaced = XSetErrorHandler(spareDestroyedWindow);
  if (replaced != spareDestroyedWindow) otherHandler = replaced;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

DestroyedWindowWatch::~DestroyedWindowWatch() {
  if (windowId == 0) return;
  watchedWindow = previousWindowId;
  watchedWindowDestroyed = false;
  if (previousWindowId == 0) {
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    XSetErrorHandler(otherHandler);
    otherHandler = nullptr;
  }
}

void DestroyedWindowWatch::drainErrors() const {
  if (xDisplay) XSync(static_cast<Display*>(xDisplay), False);
}

bool DestroyedWindowWatch::isDestroyNotice(const SDL_Event& event) const {
  if (windowId == 0 || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type != DestroyNotify || x.xdestroywindow.window != windowId) return false;
  watchedWindowDestroyed = true;
  return true;
}

}  // namespace platform::displays
