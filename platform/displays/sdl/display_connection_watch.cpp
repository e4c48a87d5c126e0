#include "display_connection_watch.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "input_recorder.h"

namespace platform::displays {
namespace {

// Xlib calls this once the connection is broken and exits if it returns. Nothing may be
// cleaned up from here: every call into the display would fail again.
int displayWentAway(Display* display) {
  std::fprintf(stderr, "sdl: the display %s went away (its X server closed the connection); the program ends\n",
               DisplayString(display));
  keepRecordingBeforeAbruptEnd();
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(displayLostExitCode);
}

}  // namespace

void endTheRunWhenTheDisplayGoesAway() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(displayWentAway);
}

}  // namespace platform::displays
