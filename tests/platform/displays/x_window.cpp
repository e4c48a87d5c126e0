/*
 * Walks the server's window tree depth first from the root until a title matches, then reads that
 * window's place or moves it inside a callback. Both public calls open the display that DISPLAY
 * names and close it before returning. Failing to connect gives the same result as finding no
 * window.
 */
#include "x_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

namespace platform::displays {
namespace {

// Calls `found` with the first mapped window under `parent` titled `title`; false if none is.
bool withWindow(Display* connection, Window parent, const std::string& title,
                const std::function<void(Window)>& found) {
  Window root = 0, ignored = 0, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(connection, parent, &root, &ignored, &children, &count)) return false;
  bool done = false;
  for (unsigned int i = 0; i < count && !done; ++i) {
    XWindowAttributes attributes;
    char* name = nullptr;
    if (XGetWindowAttributes(connection, children[i], &attributes) && attributes.map_state == IsViewable &&
        XFetchName(connection, children[i], &name) && name && title == name) {
      found(children[i]);
      done = true;
    }
    if (name) XFree(name);
    // A window that did not match still has its children searched, so a titled window nested
    // inside another is found too.
    if (!done) done = withWindow(connection, children[i], title, found);
  }
  if (children) XFree(children);
  return done;
}

}  // namespace

XWindowPlace xWindowPlace(const std::string& title) {
  XWindowPlace place;
  Display* connection = XOpenDisplay(nullptr);
  if (!connection) return place;
  Window root = DefaultRootWindow(connection);
  withWindow(connection, root, title, [&](Window window) {
    XWindowAttributes attributes;
    Window child = 0;
    XGetWindowAttributes(connection, window, &attributes);
    // The attributes give x and y relative to the parent, so the window's own (0, 0) is translated
    // to root coordinates instead.
    XTranslateCoordinates(connection, window, root, 0, 0, &place.x, &place.y, &child);
    place.width = attributes.width;
    place.height = attributes.height;
    place.found = true;
  });
  XCloseDisplay(connection);
  return place;
}

bool moveXWindow(const std::string& title, int x, int y) {
  Display* connection = XOpenDisplay(nullptr);
  if (!connection) return false;
  const bool moved = withWindow(connection, DefaultRootWindow(connection), title,
                                [&](Window window) { XMoveWindow(connection, window, x, y); });
  // Closing syncs the connection, which sends the queued move; `moved` tells only that a window
  // was found.
  XCloseDisplay(connection);
  return moved;
}

}  // namespace platform::displays
