// Counts the frames an X client presents: `presented_frames SECONDS` watches the root window's
// damage on $DISPLAY for SECONDS and prints how many times it was drawn on, per second. Any
// program's drawing counts, whatever draws it (SDL, Wine); frames that land between two of our
// reads count once, so the figure is a lower bound.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: presented_frames SECONDS\n");
    return 2;
  }
  double seconds = std::atof(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  int eventBase = 0, errorBase = 0;
  if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "presented_frames: no X display with the DAMAGE extension\n");
    return 1;
  }
  Damage damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportNonEmpty);
  XSync(display, False);
  auto start = std::chrono::steady_clock::now();
  auto end = start + std::chrono::duration<double>(seconds);
  long frames = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (XPending(display) == 0) {
      pollfd connection = {ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, 10);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == eventBase + XDamageNotify) {
      ++frames;
      XDamageSubtract(display, damage, None, None);
      XFlush(display);
    }
  }
  std::printf("%.0f\n", frames / seconds);
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
