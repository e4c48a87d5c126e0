#include "sdl_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "display_connection_watch.h"
#include "display_modes.h"
#include "keyboard_repeat.h"
#include "renderer_probe.h"
#include "screenshot.h"

namespace platform::displays {
namespace {

const char* const headlessHint = "; set QUORREL_VIDEO=headless to run without a window";

bool environmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// SDL_FRAMEBUFFER_ACCELERATION, when the user set it, decides; otherwise the hardware does.
bool rendererWanted() {
  const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  if (hint && *hint) return SDL_GetHintBoolean(SDL_HINT_FRAMEBUFFER_ACCELERATION, SDL_TRUE);
  return hardwareRendererAvailable();
}

// The platform reports 24-bit desktops as 32 bits per pixel, as their pixels are stored.
int32_t platformBitsPerPixel(Uint32 format) {
  int bits = SDL_BITSPERPIXEL(format);
  if (bits > 16) return 32;
  if (bits > 8) return 16;
  return 8;
}

PixelView subview(const PixelView& view, const RECT& area) {
  return platform::subview(view, area.left, area.top, area.right - area.left, area.bottom - area.top);
}

bool samePlace(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

std::unique_ptr<DisplayBackend> SdlDisplay::create(std::string& error) {
  SdlSettings settings;
  if (!readSdlSettings(settings, error)) return nullptr;
  // The recording's file is only checked here: nothing is touched for a run that never starts.
  if (!settings.recordPath.empty() && !InputRecorder::checkPath(settings.recordPath, error)) {
    error = "sdl: " + error;
    return nullptr;
  }
  // A desktop's window or nothing: never the console's framebuffer when the desktop is away.
  std::string drivers;
  if (environmentHas("DISPLAY")) drivers = "x11";
  if (environmentHas("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  if (drivers.empty()) {
    error = std::string("sdl: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)") + headlessHint;
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  // Without a session bus SDL's D-Bus client would try to launch one that outlives the
  // program; the desktop services it wants from the bus (screen saver, input methods) are
  // not there anyway.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  // Ctrl-C ends the program as it would a console program, instead of becoming a window close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("sdl: cannot open the display: ") + SDL_GetError() + headlessHint;
    return nullptr;
  }
  endTheRunWhenTheDisplayGoesAway();
  SDL_DisplayMode current;
  if (SDL_GetDesktopDisplayMode(0, &current) != 0) {
    error = std::string("sdl: cannot read the desktop's mode: ") + SDL_GetError() + headlessHint;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  DisplayMode desktop{current.w, current.h, platformBitsPerPixel(current.format)};
  bool useRenderer = rendererWanted();

  SDL_Window* window =
      SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480, SDL_WINDOW_HIDDEN);
  if (!window) {
    error = std::string("sdl: cannot make a window: ") + SDL_GetError() + headlessHint;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::string why;
  std::unique_ptr<FramePresenter> presenter;
  // The vertical blank paces presentation only where it comes at the chosen rate.
  bool vsync = settings.framesPerSecond > 0 && current.refresh_rate == settings.framesPerSecond;
  if (useRenderer) presenter = createRendererPresenter(window, settings.scaling, vsync, why);
  if (!presenter) presenter = createFramebufferPresenter(window, settings.scaling, why);
  if (!presenter) {
    error = "sdl: cannot draw into a window: " + why + headlessHint;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<InputRecorder> recorder;
  if (!settings.recordPath.empty() && !(recorder = InputRecorder::open(settings.recordPath, error))) {
    error = "sdl: " + error;
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<DisplayBackend>(
      new SdlDisplay(window, std::move(presenter), desktop, settings, std::move(recorder)));
}

SdlDisplay::SdlDisplay(SDL_Window* window, std::unique_ptr<FramePresenter> presenter, const DisplayMode& desktop,
                       const SdlSettings& settings, std::unique_ptr<InputRecorder> recorder)
    : window(window),
      destroyWatch(window),
      presenter(std::move(presenter)),
      desktop(desktop),
      modes(commonDisplayModes()),
      wakeEventType(SDL_RegisterEvents(1)),
      recorder(std::move(recorder)),
      gamepads([this](UINT virtualKey, bool down, bool repeat) { deliverKey(virtualKey, down, repeat); },
               keyboardRepeatOf(window)),
      pointer(window),
      scaling(settings.scaling),
      framePeriod(std::chrono::steady_clock::duration(std::chrono::seconds(1)) / std::max(settings.framesPerSecond, 60)),
      fullScreenView(!settings.startWindowed),
      windowSize(settings.windowSize),
      monitor(settings.monitor),
      windowPlace(settings.windowPlace),
      keptPlace(settings.windowPlace ? windowPlaceText(*settings.windowPlace) : ""),
      screenshots(screenshotFolder()),
      xConnection(window) {
  if (settings.framesPerSecond > 0) pacer.emplace(settings.framesPerSecond);
  if (settings.replay) {
    replayCloses = std::any_of(settings.replay->begin(), settings.replay->end(),
                               [](const ScriptEvent& event) { return event.action == ScriptAction::Close; });
    replay.emplace(*settings.replay);
    timedemo = settings.timedemo;
    replayStart = std::chrono::steady_clock::now();
  }
  // Frames are scaled to the desktop, so its own size is offered at every depth as well.
  for (int32_t bits : {8, 16, 32}) {
    DisplayMode desktopSize{desktop.width, desktop.height, bits};
    if (!containsMode(modes, desktopSize)) modes.push_back(desktopSize);
  }
}

SdlDisplay::~SdlDisplay() {
  noteWindowPlace();
  keepWindowPlace();
  gamepads.closeAll();
  if (gamepadsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  presenter.reset();
  programCursor.freeAll();
  SDL_DestroyWindow(window);
  destroyWatch.drainErrors();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DisplayMode SdlDisplay::desktopMode() const { return desktop; }

bool SdlDisplay::supportsMode(const DisplayMode& mode) const { return containsMode(modes, mode); }

// The frame is scaled to the desktop instead: nothing changes on the real screen.
void SdlDisplay::setMode(const DisplayMode&) {}

void SdlDisplay::show(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed) {
  const RECT onScreen{std::max<LONG>(shownPart.left, 0), std::max<LONG>(shownPart.top, 0),
                      std::min<LONG>(shownPart.right, primary.width), std::min<LONG>(shownPart.bottom, primary.height)};
  if (onScreen.left >= onScreen.right || onScreen.top >= onScreen.bottom) return;
  // A program's window is its client area at its place, also where that reaches past the
  // screen's edge; in full screen the primary is all there is.
  const RECT part = exclusive ? onScreen : shownPart;
  const bool moved = !shown || part.left != shownArea.left || part.top != shownArea.top ||
                     part.right != shownArea.right || part.bottom != shownArea.bottom ||
                     shown->format != primary.format;
  shown = samePlace(part, onScreen) ? subview(primary, part) : partlyOnScreen(primary, part, onScreen);
  shownArea = part;
  if (windowGone) return;
  if (!exclusive) showWindowed(part);
  if (exclusive && exclusiveWindowNeedsSize) sizeExclusiveWindow(shown->width, shown->height);
  if (hidden()) {
    redrawDue = true;
    return;
  }
  if (moved || redrawDue) {
    redrawDue = false;
    presenter->redraw(*shown);
    lastScreenUpdate = std::chrono::steady_clock::now();
    return;
  }
  // Into the shown part's own coordinates, and no further than it.
  ChangedAreas inPart;
  for (const RECT& area : changed) {
    inPart.add({std::max(area.left, part.left) - part.left, std::max(area.top, part.top) - part.top,
                std::min(area.right, part.right) - part.left, std::min(area.bottom, part.bottom) - part.top});
  }
  presenter->show(*shown, inPart);
}

PixelView SdlDisplay::partlyOnScreen(const PixelView& primary, const RECT& clientArea, const RECT& onScreen) {
  const int bytes = bytesPerPixel(primary.format);
  const int32_t width = clientArea.right - clientArea.left, height = clientArea.bottom - clientArea.top;
  const int32_t pitch = width * bytes;
  try {
    staged.assign(static_cast<size_t>(pitch) * height, 0);
  } catch (const std::bad_alloc&) {
    // The part on the screen alone, stretched over the window, rather than no picture.
    return subview(primary, onScreen);
  }
  const PixelView from = subview(primary, onScreen);
  const PixelView whole{staged.data(), width, height, pitch, primary.format, primary.palette};
  copyPixels(from, subview(whole, onScreen.left - clientArea.left, onScreen.top - clientArea.top, from.width, from.height));
  return whole;
}

void SdlDisplay::endFrame(const PixelView&) {
  if (recorder) recorder->framePresented();
  if (replay) replay->framePresented();
  presentPendingWhenDue();
}

void SdlDisplay::waitForFrame() {
  if (presenter->hasPending() && !hidden()) {
    presenter->presentPending();
    lastScreenUpdate = std::chrono::steady_clock::now();
  }
  if (pacer) {
    pacer->waitForNextFrame();
  } else if (hidden()) {
    // Unpaced is for measuring; a program that waits while nobody sees it still sleeps.
    pacerWhileHidden.waitForNextFrame();
  }
}

void SdlDisplay::primaryGone() { shown.reset(); }

void SdlDisplay::presentPendingWhenDue() {
  if (!presenter->hasPending() || hidden()) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - lastScreenUpdate < framePeriod) return;
  presenter->presentPending();
  lastScreenUpdate = now;
}

bool SdlDisplay::hidden() const {
  return windowGone || minimized || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED);
}

bool SdlDisplay::eventsMayWait() {
  if (!xConnection.watched() || std::chrono::steady_clock::now() - lastPump >= framePeriod) return true;
  // Events SDL already took in, or pushed from another thread (wake()).
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
  return xConnection.hasInput();
}

void SdlDisplay::wake() {
  SDL_Event event{};
  event.type = wakeEventType;
  SDL_PushEvent(&event);
}

}  // namespace platform::displays
