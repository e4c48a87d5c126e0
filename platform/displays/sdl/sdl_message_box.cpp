// Message boxes: SDL's, over the display's window while it shows, and also on standard error.
#include <cstdio>
#include <string>

#include "sdl_display.h"
#include "win32.h"

namespace platform::displays {
namespace {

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

}  // namespace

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
