#include <atomic>

#include "display_backend.h"
#include "screen_metrics.h"

namespace platform {
namespace {

std::atomic<DisplayBackend*> active{nullptr};

}  // namespace

DisplayBackend* activeDisplay() { return active.load(); }

// The screen starts as the new display's desktop, whatever mode the previous one was in.
void setActiveDisplay(DisplayBackend* display) {
  active.store(display);
  windows::forgetScreenSize();
}

}  // namespace platform
