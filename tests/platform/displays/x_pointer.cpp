/*
 * Fetches the cursor image through XFixes on a connection opened and closed within the call, and
 * judges visibility by alpha; without a connection or image the picture stays empty, which counts
 * as not shown.
 */
#include "x_pointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform::displays {

bool pointerShown() {
  const PointerImage image = pointerImage();
  for (uint32_t pixel : image.pixels) {
    // The top byte is alpha: 0x01000000 counts as seen, 0x00FFFFFF does not.
    if (pixel >> 24 != 0) return true;
  }
  return false;
}

PointerImage pointerImage() {
  PointerImage read;
  Display* connection = XOpenDisplay(nullptr);
  if (!connection) return read;
  if (XFixesCursorImage* image = XFixesGetCursorImage(connection)) {
    read = {image->width, image->height, image->xhot, image->yhot, {}};
    // The server hands 32-bit pixels in longs.
    for (int i = 0; i < image->width * image->height; ++i) read.pixels.push_back(static_cast<uint32_t>(image->pixels[i]));
    XFree(image);
  }
  XCloseDisplay(connection);
  return read;
}

}  // namespace platform::displays
