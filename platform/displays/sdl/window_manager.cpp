/*
 * Follows _NET_SUPPORTING_WM_CHECK from the root window to the manager's window, which must name
 * itself in turn to count as alive.
 */
#include "window_manager.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace platform::displays {
namespace {

// The window named by `holder`'s _NET_SUPPORTING_WM_CHECK, or None.
Window supportingWindow(Display* display, Window holder, Atom check) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* value = nullptr;
  Window named = None;
  if (XGetWindowProperty(display, holder, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &value) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    // Xlib hands over format 32 data as C longs, even where those are 64 bits, so a whole Window
    // is read.
    named = *reinterpret_cast<Window*>(value);
  }
  if (value != nullptr) XFree(value);
  return named;
}

// A manager that died leaves the root's property behind: its window must still name itself.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

bool windowManagerAnswers(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // True looks the atom up without creating it: None means no client has interned it, so no
  // manager has set the property.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  const Window manager = supportingWindow(display, DefaultRootWindow(display), check);
  if (manager == None) return false;
  // Errors of earlier requests still reach the previous handler; after the swap, a vanished
  // manager's BadWindow is ignored, where Xlib's default handler would end the process.
  XSync(display, False);
  auto previous = XSetErrorHandler(ignoreErrors);
  const bool alive = supportingWindow(display, manager, check) == manager;
  XSync(display, False);
  XSetErrorHandler(previous);
  return alive;
}

}  // namespace platform::displays
