#include "x_damage.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

namespace platform::displays {

ScreenDamage::ScreenDamage(const std::string& display) {
  Display* opened = XOpenDisplay(display.c_str());
  int errorBase = 0;
  if (!opened) return;
  if (!XDamageQueryExtension(opened, &eventBase, &errorBase)) {
    XCloseDisplay(opened);
    return;
  }
  connection = opened;
  damage = XDamageCreate(opened, DefaultRootWindow(opened), XDamageReportNonEmpty);
  XSync(opened, False);
}

ScreenDamage::~ScreenDamage() {
  if (!connection) return;
  XDamageDestroy(static_cast<Display*>(connection), damage);
  XCloseDisplay(static_cast<Display*>(connection));
}

bool ScreenDamage::drawnSince() {
  Display* display = static_cast<Display*>(connection);
  // The round trip: every request the server took before it has had its damage reported.
  XSync(display, False);
  bool drawn = false;
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
    drawn = drawn || event.type == eventBase + XDamageNotify;
  }
  // Reported again only once new damage comes after the subtraction.
  XDamageSubtract(display, damage, None, None);
  XSync(display, False);
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
  return drawn;
}

}  // namespace platform::displays
