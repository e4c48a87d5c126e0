// The mouse over the SDL window: the program's cursor shown there, and its moves and clicks
// delivered at the program's screen coordinates.
#include <algorithm>

#include "letterbox.h"
#include "sdl_display.h"
#include "window_input.h"

namespace platform::displays {

void SdlDisplay::setCursor(const CursorShape* shape) {
  if (shape) programCursor.show(*shape);
  pointer.programShows(shape != nullptr);
}

bool SdlDisplay::screenPointAt(int x, int y, POINT& screen) const {
  if (!shown) return false;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  const PlacedFrame placed = placeFrame(scaling, shown->width, shown->height, windowWidth, windowHeight);
  if (placed.width <= 0 || placed.height <= 0) return false;
  // The black around the frame counts as its nearest edge: the pointer cannot leave a screen.
  const int64_t frameX = std::clamp<int64_t>(int64_t{x - placed.x} * shown->width / placed.width, 0, shown->width - 1);
  const int64_t frameY = std::clamp<int64_t>(int64_t{y - placed.y} * shown->height / placed.height, 0, shown->height - 1);
  screen = {static_cast<LONG>(shownArea.left + frameX), static_cast<LONG>(shownArea.top + frameY)};
  return true;
}

void SdlDisplay::deliverMouse(const SDL_Event& event) {
  POINT screen;
  if (event.type == SDL_MOUSEMOTION) {
    if (screenPointAt(event.motion.x, event.motion.y, screen)) window_input::mouseMoved(screen);
    return;
  }
  window_input::MouseButton button;
  switch (event.button.button) {
    case SDL_BUTTON_LEFT:
      button = window_input::MouseButton::Left;
      break;
    case SDL_BUTTON_RIGHT:
      button = window_input::MouseButton::Right;
      break;
    case SDL_BUTTON_MIDDLE:
      button = window_input::MouseButton::Middle;
      break;
    default:
      return;
  }
  if (screenPointAt(event.button.x, event.button.y, screen)) {
    window_input::mouseButton(button, event.type == SDL_MOUSEBUTTONDOWN, screen);
  }
}

}  // namespace platform::displays
