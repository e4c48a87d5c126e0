/*
 * Looks displays up by name in a table fixed at build time, whose first entry is the default.
 * Names, settings and creation all go through that table, so a new entry needs no change in the
 * functions.
 */
#include "display_list.h"

// The web target has the page and nothing else.
#ifdef __EMSCRIPTEN__
#include "web/web_display.h"
#else
#include "headless/headless_display.h"
#include "headless/headless_settings.h"
#include "sdl/sdl_display.h"
#include "sdl/sdl_settings.h"
#endif
#include "setting_table.h"
#include "setting_text.h"

namespace platform::displays {

using settings::sameWord;
namespace {

// The default first.
const DisplayBootstrap displays[] = {
#ifdef __EMSCRIPTEN__
    {"web", "the page's canvas, keys and touch pad", WebDisplay::create, nullptr},
#else
    {"sdl", "a window on the desktop, through SDL2", SdlDisplay::create, checkSdlSetting},
    {"headless", "no window; input from QUORREL_INPUT, frames to QUORREL_CAPTURE", HeadlessDisplay::create,
     checkHeadlessSetting},
#endif
};

// The result points into the static table and stays valid; null means no entry matches.
const DisplayBootstrap* findDisplay(const std::string& name) {
  for (const DisplayBootstrap& display : displays) {
    if (sameWord(name, display.name)) return &display;
  }
  return nullptr;
}

}  // namespace

bool checkDisplayName(const std::string& name, std::string& why) {
  // An empty name gets no default here, unlike in chosenDisplayName and createDisplay.
  if (findDisplay(name)) return true;
  std::string known;
  for (const DisplayBootstrap& display : displays) {
    known += std::string(known.empty() ? "" : ", ") + display.name + " (" + display.description + ")";
  }
  why = "no such display; known: " + known;
  return false;
}

std::string chosenDisplayName(const std::string& name) {
  if (name.empty()) return displays[0].name;
  const DisplayBootstrap* display = findDisplay(name);
  return display ? display->name : "";
}

bool checkDisplaySetting(settings::Setting setting, const std::string& value, std::string& why) {
  if (setting == settings::Setting::Video) return checkDisplayName(value, why);
  for (const DisplayBootstrap& display : displays) {
    // Every display is asked, so a checker must accept settings it does not read. The first
    // refusal ends the loop and keeps its `why`.
    if (display.checkSetting && !display.checkSetting(setting, value, why)) return false;
  }
  return true;
}

std::unique_ptr<DisplayBackend> createDisplay(const char* name, std::string& error) {
  // Null is caught before findDisplay, whose std::string cannot be made from it.
  if (!name || !*name) return displays[0].create(error);
  if (const DisplayBootstrap* display = findDisplay(name)) return display->create(error);
  std::string why;
  // Called only for its `why`, as the name is already known to be missing.
  checkDisplayName(name, why);
  error = std::string(settings::settingName(settings::Setting::Video)) + "=" + name + ": " + why;
  return nullptr;
}

}  // namespace platform::displays
