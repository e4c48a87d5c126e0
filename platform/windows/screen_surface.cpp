/*
 * Holds one atomic pointer to the current screen surface, null until one is set.
 */
#include "screen_surface.h"

#include <atomic>

namespace platform {
namespace {

std::atomic<ScreenSurface*> screen{nullptr};

}  // namespace

ScreenSurface* screenSurface() { return screen.load(); }

void setScreenSurface(ScreenSurface* next) { screen.store(next); }

}  // namespace platform
