#include "sdl_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display_modes.h"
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

PixelView subview(const PixelView& view, const RECT& area) {
  PixelView part = view;
  part.bits = view.bits + static_cast<ptrdiff_t>(area.top) * view.pitch + area.left * bytesPerPixel(view.format);
  part.width = area.right - area.left;
  part.height = area.bottom - area.top;
  return part;
}

}  // namespace

std::unique_ptr<DisplayBackend> SdlDisplay::create(std::string& error) {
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
  if (useRenderer) presenter = createRendererPresenter(window, why);
  if (!presenter) presenter = createFramebufferPresenter(window, why);
  if (!presenter) {
    error = "sdl: cannot draw into a window: " + why + headlessHint;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Where the driver cannot say, the common rate; never slower, so vsync is never undercut.
  int framesPerSecond = std::max(current.refresh_rate, 60);
  return std::unique_ptr<DisplayBackend>(new SdlDisplay(window, std::move(presenter), desktop, framesPerSecond));
}

SdlDisplay::SdlDisplay(SDL_Window* window, std::unique_ptr<FramePresenter> presenter, const DisplayMode& desktop,
                       int framesPerSecond)
    : window(window),
      presenter(std::move(presenter)),
      desktop(desktop),
      modes(commonDisplayModes()),
      pacer(framesPerSecond),
      wakeEventType(SDL_RegisterEvents(1)) {
  // Frames are scaled to the desktop, so its own size is offered at every depth as well.
  for (int32_t bits : {8, 16, 32}) {
    DisplayMode desktopSize{desktop.width, desktop.height, bits};
    if (!containsMode(modes, desktopSize)) modes.push_back(desktopSize);
  }
}

SdlDisplay::~SdlDisplay() {
  presenter.reset();
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DisplayMode SdlDisplay::desktopMode() const { return desktop; }

bool SdlDisplay::supportsMode(const DisplayMode& mode) const { return containsMode(modes, mode); }

// The frame is scaled to the desktop instead: nothing changes on the real screen.
void SdlDisplay::setMode(const DisplayMode&) {}

void SdlDisplay::setExclusive(HWND programWindow, bool exclusiveNow) {
  exclusive = exclusiveNow;
  if (exclusive) {
    SDL_SetWindowTitle(window, titleOf(programWindow).c_str());
    // Without a window manager (Xvfb) nobody answers the full-screen request: the window
    // also covers the desktop by itself.
    SDL_Rect desktopBounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &desktopBounds) == 0) {
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, desktopBounds.x, desktopBounds.y);
      SDL_SetWindowSize(window, desktopBounds.w, desktopBounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
  } else {
    // Until the program presents into a window of its own, nothing of it is on the screen.
    SDL_SetWindowFullscreen(window, 0);
    SDL_HideWindow(window);
  }
}

void SdlDisplay::showWindowed(int32_t width, int32_t height) {
  Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
  if (flags & SDL_WINDOW_BORDERLESS) SDL_SetWindowBordered(window, SDL_TRUE);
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
  RECT visible{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, primary.width),
               std::min<LONG>(area.bottom, primary.height)};
  if (visible.left < visible.right && visible.top < visible.bottom) {
    if (!exclusive) showWindowed(visible.right - visible.left, visible.bottom - visible.top);
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED)) presenter->show(subview(primary, visible));
  }
  pacer.waitForNextFrame();
}

void SdlDisplay::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (UINT virtualKey = virtualKeyOf(event.key.keysym.sym)) {
        window_input::keyEvent(virtualKey, event.type == SDL_KEYDOWN, event.key.repeat != 0);
      }
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          window_input::close();
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          window_input::minimize();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          window_input::restore();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          presenter->showAgain();
          break;
      }
      break;
  }
}

void SdlDisplay::pumpEvents(int timeoutMs) {
  SDL_Event event;
  int got = timeoutMs < 0    ? SDL_WaitEvent(&event)
            : timeoutMs == 0 ? SDL_PollEvent(&event)
                             : SDL_WaitEventTimeout(&event, timeoutMs);
  while (got) {
    handle(event);
    got = SDL_PollEvent(&event);
  }
}

void SdlDisplay::wake() {
  SDL_Event event{};
  event.type = wakeEventType;
  SDL_PushEvent(&event);
}

int SdlDisplay::messageBox(HWND, const std::string& textUtf8, const std::string& captionUtf8, UINT) {
  SDL_Window* parent = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) ? window : nullptr;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, captionUtf8.c_str(), textUtf8.c_str(), parent) != 0) {
    // Where SDL has no way to show a box, the message must still reach the user.
    std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
  }
  return IDOK;
}

}  // namespace platform::displays
