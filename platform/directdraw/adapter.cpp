/*
 * Answers from the active display backend, looked up anew at each call, or from fixed headless
 * values when there is none. One shared state holds the last mode set and the exclusive owner. A
 * change is stored there first, then show passes it to the window system and the backend.
 * changeMode tests nothing itself, so callers put a mode through checkMode beforehand.
 */
#include "adapter.h"

#include "call_interception.h"
#include "window_input.h"

namespace platform::directdraw {

namespace {

const DisplayMode headlessDesktop{1024, 768, 32};

// The mode counts only while modeChanged is true; restoring the desktop leaves the old value
// behind, unread.
struct AdapterState {
  bool modeChanged = false;
  DisplayMode mode{};
  const void* owner = nullptr;
};

AdapterState& adapter() {
  static AdapterState state;
  return state;
}

// Kept in ascending order because offeredModes returns its modes in the order of this table.
const int32_t commonSizes[][2] = {{320, 240},  {640, 480},  {800, 600},   {1024, 768},
                                  {1280, 720}, {1280, 1024}, {1600, 1200}, {1920, 1080}};

bool headlessOffers(const DisplayMode& mode) {
  for (const auto& size : commonSizes) {
    if (mode.width == size[0] && mode.height == size[1]) return true;
  }
  return false;
}

// The screen size is reported even without a backend, so headless programs see the new mode too.
void show(const DisplayMode& mode) {
  window_input::setScreenSize(mode.width, mode.height);
  if (DisplayBackend* display = activeDisplay()) display->setMode(mode);
}

}  // namespace

DisplayMode desktopMode() {
  DisplayBackend* display = activeDisplay();
  return display ? display->desktopMode() : headlessDesktop;
}

DisplayMode currentMode() { return adapter().modeChanged ? adapter().mode : desktopMode(); }

// An injected refusal comes first, so its result wins even for a mode that would fail anyway. A
// depth such as 24 is turned down before the backend is asked.
HRESULT checkMode(const DisplayMode& mode) {
  HRESULT refusal = injectedModeRefusal(mode);
  if (refusal != DD_OK) return refusal;
  if (mode.bitsPerPixel != 8 && mode.bitsPerPixel != 16 && mode.bitsPerPixel != 32) return DDERR_INVALIDMODE;
  DisplayBackend* display = activeDisplay();
  bool offered = display ? display->supportsMode(mode) : headlessOffers(mode);
  return offered ? DD_OK : DDERR_INVALIDMODE;
}

// The display's own list stays behind its table: the common sizes are asked about one by one.
std::vector<DisplayMode> offeredModes() {
  std::vector<DisplayMode> modes;
  for (const auto& size : commonSizes) {
    for (int32_t bits : {8, 16, 32}) {
      DisplayMode mode{size[0], size[1], bits};
      if (checkMode(mode) == DD_OK) modes.push_back(mode);
    }
  }
  return modes;
}

void changeMode(const DisplayMode& mode) {
  adapter().modeChanged = true;
  adapter().mode = mode;
  show(mode);
}

void restoreDesktopMode() {
  // Without an earlier changeMode this does nothing, so a repeated restore does not set the
  // display again.
  if (!adapter().modeChanged) return;
  adapter().modeChanged = false;
  show(desktopMode());
}

const void* exclusiveOwner() { return adapter().owner; }

// Replaces whatever owner was stored; exclusiveOwner tells beforehand whether there is one. The
// pointer serves as an identity and is not dereferenced here.
void takeExclusive(const void* owner, HWND window) {
  adapter().owner = owner;
  if (DisplayBackend* display = activeDisplay()) display->setExclusive(window, true);
}

void giveBackExclusive(HWND window) {
  adapter().owner = nullptr;
  if (DisplayBackend* display = activeDisplay()) display->setExclusive(window, false);
}

}  // namespace platform::directdraw
