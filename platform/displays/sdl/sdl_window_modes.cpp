// The SDL window as the program's mode wants it: exclusive full screen or a window around the
// frame (the player's choice), or windowed at the client size.
#include <algorithm>
#include <cstdio>
#include <string>

#include "sdl_display.h"
#include "setting_text.h"
#include "settings_store.h"
#include "win32.h"
#include "window_input.h"
#include "window_manager.h"

namespace platform::displays {
namespace {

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

}  // namespace

void SdlDisplay::setExclusive(HWND programWindow, bool exclusiveNow) {
  exclusive = exclusiveNow;
  if (windowGone) return;
  if (exclusive) {
    SDL_SetWindowTitle(window, titleOf(programWindow).c_str());
    showExclusive();
  } else {
    // Until the program draws into a window of its own, nothing of it is on the screen.
    SDL_SetWindowFullscreen(window, 0);
    SDL_HideWindow(window);
    pointer.frameLeft();
  }
}

void SdlDisplay::showExclusive() {
  if (fullScreenView) {
    // Without a window manager (Xvfb) nobody answers the full-screen request: the window
    // also covers the desktop by itself. Not under one: SDL would then wait a tenth of a
    // second for the manager to change a size already right, going into full screen and out.
    SDL_Rect desktopBounds;
    if (!windowManagerAnswers(window) && SDL_GetDisplayBounds(fullScreenMonitor(), &desktopBounds) == 0) {
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, desktopBounds.x, desktopBounds.y);
      SDL_SetWindowSize(window, desktopBounds.w, desktopBounds.h);
    }
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowResizable(window, SDL_TRUE);
    SDL_SetWindowMinimumSize(window, smallestWindowWidth, smallestWindowHeight);
    // Sized at the next show, when the frame's size is known.
    exclusiveWindowNeedsSize = true;
  }
  SDL_ShowWindow(window);
  SDL_RaiseWindow(window);
  pointer.frameShown(fullScreenView);
}

int SdlDisplay::fullScreenMonitor() {
  const int windowsOwn = std::max(SDL_GetWindowDisplayIndex(window), 0);
  if (monitor.value.empty()) return windowsOwn;
  const int count = SDL_GetNumVideoDisplays();
  uint32_t number = 0;
  const bool numbered = settings::parseDecimal(monitor.value, number);
  for (int index = 0; index < count; ++index) {
    const char* name = SDL_GetDisplayName(index);
    if (numbered ? number == static_cast<uint32_t>(index) + 1 : name && settings::sameWord(monitor.value, name)) return index;
  }
  if (!monitorMissingSaid) {
    monitorMissingSaid = true;
    std::fprintf(stderr, "sdl: %s: no such monitor among the %d here; full screen goes to the window's own\n",
                 monitor.origin.c_str(), count);
  }
  return windowsOwn;
}

void SdlDisplay::toggleFullScreen() {
  noteWindowPlace();
  fullScreenView = !fullScreenView;
  if (!exclusive || windowGone) return;
  showExclusive();
  if (shown && !fullScreenView) sizeExclusiveWindow(shown->width, shown->height);
  redrawShownFrame();
}

void SdlDisplay::sizeExclusiveWindow(int32_t frameWidth, int32_t frameHeight) {
  exclusiveWindowNeedsSize = false;
  if (windowSize.width > 0) {
    SDL_SetWindowSize(window, windowSize.width, windowSize.height);
  } else if (windowSize.scale > 0) {
    SDL_SetWindowSize(window, frameWidth * windowSize.scale, frameHeight * windowSize.scale);
  } else if (windowPlace) {
    SDL_SetWindowSize(window, windowPlace->width, windowPlace->height);
  } else {
    SDL_Rect workArea;
    if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &workArea) != 0) return;
    // The window manager's frame takes its share of the work area, where it says how much.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0) {
      workArea.w -= left + right;
      workArea.h -= top + bottom;
    }
    const int32_t factor = std::max(1, std::min(workArea.w / frameWidth, workArea.h / frameHeight));
    SDL_SetWindowSize(window, frameWidth * factor, frameHeight * factor);
  }
  if (windowPlace) {
    SDL_SetWindowPosition(window, windowPlace->x, windowPlace->y);
  } else {
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void SdlDisplay::noteWindowPlace() {
  const Uint32 notShowing = SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN;
  if (!exclusive || fullScreenView || windowGone || exclusiveWindowNeedsSize ||
      (SDL_GetWindowFlags(window) & notShowing)) {
    return;
  }
  WindowPlace place;
  SDL_GetWindowPosition(window, &place.x, &place.y);
  SDL_GetWindowSize(window, &place.width, &place.height);
  windowPlace = place;
  // From now on the window the player left is the one to come back to.
  windowSize = {};
}

void SdlDisplay::keepWindowPlace() {
  if (!windowPlace || windowPlaceText(*windowPlace) == keptPlace) return;
  std::string failure;
  if (services::storeSetting(settings::Setting::WindowPlace, windowPlaceText(*windowPlace), failure)) {
    keptPlace = windowPlaceText(*windowPlace);
  } else {
    std::fprintf(stderr, "sdl: the window's place is not kept: %s\n", failure.c_str());
  }
}

void SdlDisplay::redrawShownFrame() {
  if (!shown || hidden()) return;
  redrawDue = false;
  presenter->redraw(*shown);
  lastScreenUpdate = std::chrono::steady_clock::now();
}

void SdlDisplay::showWindowed(const RECT& clientArea) {
  const int32_t width = clientArea.right - clientArea.left, height = clientArea.bottom - clientArea.top;
  Uint32 flags = SDL_GetWindowFlags(window);
  if (flags & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window, 0);
  if (flags & SDL_WINDOW_BORDERLESS) SDL_SetWindowBordered(window, SDL_TRUE);
  if (flags & SDL_WINDOW_RESIZABLE) SDL_SetWindowResizable(window, SDL_FALSE);
  // The client's size, however small: the player's minimum is for the window around a frame.
  // Set only when it differs: SDL puts a fixed-size window back at the place it last knew
  // whenever a size is set, which would undo a move by the player not yet reported.
  int minimumWidth = 0, minimumHeight = 0;
  SDL_GetWindowMinimumSize(window, &minimumWidth, &minimumHeight);
  if (minimumWidth != 1 || minimumHeight != 1) SDL_SetWindowMinimumSize(window, 1, 1);
  int currentWidth = 0, currentHeight = 0;
  SDL_GetWindowSize(window, &currentWidth, &currentHeight);
  if (currentWidth != width || currentHeight != height) SDL_SetWindowSize(window, width, height);
  // The program's screen is the desktop's: its client area's corner is the window's.
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  if ((flags & SDL_WINDOW_HIDDEN) || x != clientArea.left || y != clientArea.top)
    SDL_SetWindowPosition(window, clientArea.left, clientArea.top);
  if (flags & SDL_WINDOW_HIDDEN) {
    SDL_SetWindowTitle(window, titleOf(window_input::activeWindow()).c_str());
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
  }
}

}  // namespace platform::displays
