#include "sdl_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display_modes.h"
#include "keyboard_repeat.h"
#include "screenshot.h"
#include "sdl_keys.h"
#include "win32.h"
#include "window_input.h"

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

// The program window's title in the UTF-8 that SDL shows.
std::string titleOf(HWND programWindow) {
  char ansi[256] = "";
  if (!programWindow || GetWindowTextA(programWindow, ansi, sizeof ansi) <= 0) return "";
  WCHAR wide[256];
  char utf8[768];
  if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide, 256) <= 0 ||
      WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr) <= 0) {
    return "";
  }
  return utf8;
}

// SDL's X11 message box draws with 0xRRGGBB as the pixel value whatever the screen's depth,
// so on a 5-6-5 screen its colours come out as the low 16 bits of that: pink and orange for
// grey. There each colour is given as the number whose low 16 bits are its 5-6-5 pixel.
SDL_MessageBoxColor boxColor(Uint8 red, Uint8 green, Uint8 blue, bool screenIs565) {
  if (!screenIs565) return {red, green, blue};
  const unsigned pixel = (red >> 3) << 11 | (green >> 2) << 5 | blue >> 3;
  return {0, static_cast<Uint8>(pixel >> 8), static_cast<Uint8>(pixel & 0xFF)};
}

SDL_MessageBoxColorScheme messageBoxColors(bool screenIs565) {
  return {{
      boxColor(240, 240, 240, screenIs565),  // background
      boxColor(0, 0, 0, screenIs565),        // text
      boxColor(120, 120, 120, screenIs565),  // button border
      boxColor(225, 225, 225, screenIs565),  // button background
      boxColor(0, 90, 180, screenIs565),     // button selected
  }};
}

PixelView subview(const PixelView& view, const RECT& area) {
  PixelView part = view;
  part.bits = view.bits + static_cast<ptrdiff_t>(area.top) * view.pitch + area.left * bytesPerPixel(view.format);
  part.width = area.right - area.left;
  part.height = area.bottom - area.top;
  return part;
}

}  // namespace

std::unique_ptr<DisplayBackend> SdlDisplay::create(std::string& error) {
  SdlSettings settings;
  if (!readSdlSettings(settings, error)) return nullptr;
  std::unique_ptr<InputRecorder> recorder;
  if (!settings.recordPath.empty()) {
    recorder = InputRecorder::open(settings.recordPath, error);
    if (!recorder) {
      error = "sdl: " + error;
      return nullptr;
    }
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
  // Gamepads are welcome, not needed: without the subsystem the keyboard still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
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
      fullScreenView(!settings.startWindowed),
      screenshots(screenshotFolder()) {
  if (settings.framesPerSecond > 0) pacer.emplace(settings.framesPerSecond);
  // Frames are scaled to the desktop, so its own size is offered at every depth as well.
  for (int32_t bits : {8, 16, 32}) {
    DisplayMode desktopSize{desktop.width, desktop.height, bits};
    if (!containsMode(modes, desktopSize)) modes.push_back(desktopSize);
  }
}

SdlDisplay::~SdlDisplay() {
  gamepads.closeAll();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  presenter.reset();
  SDL_DestroyWindow(window);
  destroyWatch.drainErrors();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DisplayMode SdlDisplay::desktopMode() const { return desktop; }

bool SdlDisplay::supportsMode(const DisplayMode& mode) const { return containsMode(modes, mode); }

// The frame is scaled to the desktop instead: nothing changes on the real screen.
void SdlDisplay::setMode(const DisplayMode&) {}

void SdlDisplay::setExclusive(HWND programWindow, bool exclusiveNow) {
  exclusive = exclusiveNow;
  if (windowGone) return;
  if (exclusive) {
    SDL_SetWindowTitle(window, titleOf(programWindow).c_str());
    showExclusive();
  } else {
    // Until the program presents into a window of its own, nothing of it is on the screen.
    SDL_SetWindowFullscreen(window, 0);
    SDL_HideWindow(window);
  }
}

void SdlDisplay::showExclusive() {
  if (fullScreenView) {
    // Without a window manager (Xvfb) nobody answers the full-screen request: the window
    // also covers the desktop by itself.
    SDL_Rect desktopBounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &desktopBounds) == 0) {
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, desktopBounds.x, desktopBounds.y);
      SDL_SetWindowSize(window, desktopBounds.w, desktopBounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowResizable(window, SDL_TRUE);
    // Sized at the next present, when the frame's size is known.
    exclusiveWindowNeedsSize = true;
  }
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
}

void SdlDisplay::toggleFullScreen() {
  fullScreenView = !fullScreenView;
  if (!exclusive || windowGone) return;
  showExclusive();
  if (!shown.empty() && !fullScreenView) sizeExclusiveWindow(shown.view().width, shown.view().height);
  redrawShownFrame();
}

void SdlDisplay::sizeExclusiveWindow(int32_t frameWidth, int32_t frameHeight) {
  exclusiveWindowNeedsSize = false;
  SDL_Rect workArea;
  if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &workArea) != 0) return;
  const int32_t factor = std::max(1, std::min(workArea.w / frameWidth, workArea.h / frameHeight));
  SDL_SetWindowSize(window, frameWidth * factor, frameHeight * factor);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlDisplay::redrawShownFrame() {
  if (!shown.empty() && !hidden()) presenter->redraw(shown.view());
}

void SdlDisplay::showWindowed(int32_t width, int32_t height) {
  Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
  if (flags & SDL_WINDOW_BORDERLESS) SDL_SetWindowBordered(window, SDL_TRUE);
  if (flags & SDL_WINDOW_RESIZABLE) SDL_SetWindowResizable(window, SDL_FALSE);
  int currentWidth = 0, currentHeight = 0;
  SDL_GetWindowSize(window, &currentWidth, &currentHeight);
  if (currentWidth != width || currentHeight != height) SDL_SetWindowSize(window, width, height);
  if (flags & SDL_WINDOW_HIDDEN) {
    SDL_SetWindowTitle(window, titleOf(window_input::activeWindow()).c_str());
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
  }
}

void SdlDisplay::present(const PixelView& primary, const RECT& area) {
  if (recorder) recorder->framePresented();
  RECT visible{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, primary.width),
               std::min<LONG>(area.bottom, primary.height)};
  if (visible.left < visible.right && visible.top < visible.bottom) {
    const int32_t width = visible.right - visible.left, height = visible.bottom - visible.top;
    RowSpan changed = shown.update(subview(primary, visible));
    if (!windowGone) {
      if (!exclusive) showWindowed(width, height);
      if (exclusive && exclusiveWindowNeedsSize) sizeExclusiveWindow(width, height);
      if (!hidden()) presenter->show(shown.view(), changed);
    }
  }
  if (pacer) {
    pacer->waitForNextFrame();
  } else if (hidden()) {
    // Unpaced is for measuring; a program that presents while nobody sees it still sleeps.
    pacerWhileHidden.waitForNextFrame();
  }
}

bool SdlDisplay::hidden() const {
  return windowGone || minimized || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED);
}

bool SdlDisplay::handleDisplayKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  if (displayKeysDown.count(scancode)) {
    if (key.type == SDL_KEYUP) displayKeysDown.erase(scancode);
    return true;
  }
  if (key.type != SDL_KEYDOWN) return false;
  const SDL_Keycode symbol = key.keysym.sym;
  if ((symbol == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) || symbol == SDLK_F11) {
    toggleFullScreen();
  } else if (symbol == SDLK_F12) {
    saveScreenshot();
  } else {
    return false;
  }
  displayKeysDown.insert(scancode);
  return true;
}

void SdlDisplay::saveScreenshot() {
  if (shown.empty()) return;
  std::string error;
  std::string path = platform::displays::saveScreenshot(shown.view(), screenshots, std::time(nullptr), error);
  if (path.empty()) {
    std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
    return;
  }
  std::fprintf(stderr, "screenshot: %s\n", path.c_str());
  if (recorder) recorder->note("screenshot " + path);
}

void SdlDisplay::deliverKey(UINT virtualKey, bool down, bool repeat) {
  if (down) {
    heldKeys.insert(virtualKey);
  } else {
    heldKeys.erase(virtualKey);
  }
  window_input::keyEvent(virtualKey, down, repeat);
  if (recorder) recorder->keyEvent(virtualKey, down);
}

// A key held while the window loses focus would never see its release.
void SdlDisplay::releaseHeldKeys() {
  gamepads.releaseAll();
  std::set<UINT> held = heldKeys;
  for (UINT virtualKey : held) deliverKey(virtualKey, false, false);
  displayKeysDown.clear();
}

void SdlDisplay::handle(const SDL_Event& event) {
  if (gamepads.handle(event)) return;
  if (destroyWatch.isDestroyNotice(event)) {
    windowGone = true;
    window_input::close();
    if (recorder) recorder->close();
    return;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (handleDisplayKey(event.key)) break;
      if (UINT virtualKey = virtualKeyOf(event.key.keysym.sym)) {
        const bool down = event.type == SDL_KEYDOWN;
        // A key released when focus left was reported up already.
        if (!down && !heldKeys.count(virtualKey)) break;
        deliverKey(virtualKey, down, event.key.repeat != 0);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          window_input::close();
          if (recorder) recorder->close();
          break;
        // Only the player's own minimising reaches the program: leaving full screen is no restore.
        case SDL_WINDOWEVENT_MINIMIZED:
          if (minimized) break;
          minimized = true;
          window_input::minimize();
          if (recorder) recorder->minimize();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (!minimized) break;
          minimized = false;
          window_input::restore();
          if (recorder) recorder->restore();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          releaseHeldKeys();
          window_input::foregroundLost();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          window_input::foregroundRegained();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redrawShownFrame();
          break;
      }
      break;
  }
}

void SdlDisplay::pumpEvents(int timeoutMs) {
  // A held gamepad direction repeats on time even while the program waits for input.
  const int repeatDue = gamepads.deliverRepeats();
  if (repeatDue >= 0 && (timeoutMs < 0 || repeatDue < timeoutMs)) timeoutMs = repeatDue;
  SDL_Event event;
  int got = timeoutMs < 0    ? SDL_WaitEvent(&event)
            : timeoutMs == 0 ? SDL_PollEvent(&event)
                             : SDL_WaitEventTimeout(&event, timeoutMs);
  while (got) {
    handle(event);
    got = SDL_PollEvent(&event);
  }
  gamepads.deliverRepeats();
}

void SdlDisplay::wake() {
  SDL_Event event{};
  event.type = wakeEventType;
  SDL_PushEvent(&event);
}

int SdlDisplay::messageBox(HWND, const std::string& textUtf8, const std::string& captionUtf8, UINT) {
  // Also on standard error: a box can be hidden behind a full-screen window, or closed unread.
  std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
  std::fflush(stderr);
  const SDL_MessageBoxColorScheme colors = messageBoxColors(desktop.bitsPerPixel == 16);
  const SDL_MessageBoxButtonData ok{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
                                    IDOK, "OK"};
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                               (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) ? window : nullptr,
                               captionUtf8.c_str(),
                               textUtf8.c_str(),
                               1,
                               &ok,
                               &colors};
  int button = IDOK;
  SDL_ShowMessageBox(&box, &button);
  return IDOK;
}

}  // namespace platform::displays
