#include "display_list.h"

// The web target has the page and nothing else.
#ifdef __EMSCRIPTEN__
#include "web/web_display.h"
#else
#include "headless/headless_display.h"
#include "sdl/sdl_display.h"
#endif
#include "setting_text.h"

namespace platform::displays {
namespace {

// The default first.
const DisplayBootstrap displays[] = {
#ifdef __EMSCRIPTEN__
    {"web", "the page's canvas, keys and touch pad", WebDisplay::create},
#else
    {"sdl", "a window on the desktop, through SDL2", SdlDisplay::create},
    {"headless", "no window; input from QUORREL_INPUT, frames to QUORREL_CAPTURE", HeadlessDisplay::create},
#endif
};

}  // namespace

std::unique_ptr<DisplayBackend> createDisplay(const char* name, std::string& error) {
  if (!name || !*name) return displays[0].create(error);
  std::string known;
  for (const DisplayBootstrap& display : displays) {
    if (sameWord(name, display.name)) return display.create(error);
    known += std::string(known.empty() ? "" : ", ") + display.name + " (" + display.description + ")";
  }
  error = std::string("QUORREL_VIDEO=") + name + ": no such display; known: " + known;
  return nullptr;
}

}  // namespace platform::displays
