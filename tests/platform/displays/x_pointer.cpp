/*
 * Opens a short-lived connection of its own and looks for a cursor pixel with nonzero alpha; no
 * server or no image counts as not shown.
 */
#include "x_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform::displays {

bool pointerShown() {
  Display* connection = XOpenDisplay(nullptr);
  if (!connection) return false;
  XFixesCursorImage* image = XFixesGetCursorImage(connection);
  bool shown = false;
  for (int i = 0; image && i < image->width * image->height; ++i) shown = shown || (image->pixels[i] >> 24) != 0;
  if (image) XFree(image);
  XCloseDisplay(connection);
  return shown;
}

}  // namespace platform::displays
