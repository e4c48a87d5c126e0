// Whether the mouse pointer shows over the frame. At the exclusive level the display hides it
// for the player, in full screen at once and in the window after a moment's stillness, and
// shows it again whenever it moves; a program there has the whole screen and may well set no
// cursor of its own, as the game sets none. The program hides it too, at any level, while it
// shows no cursor: at the normal level only the program decides.
#pragma once

#include <SDL.h>

#include <chrono>

namespace platform::displays {

class PointerHiding {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration stillness = std::chrono::seconds(2);

  explicit PointerHiding(SDL_Window* window) : window(window) {}

  // The frame shown full screen or in a window around it.
  void frameShown(bool fullScreen, Clock::time_point now = Clock::now());
  // A program at the normal level: the pointer stays.
  void frameLeft();
  // The pointer was seen to move over the window: it shows if it moved on the screen (a window
  // moved or resized under a still pointer reports motion too).
  void moved(Clock::time_point now = Clock::now());
  // The program shows a cursor (true) or none.
  void programShows(bool shows);
  // Hides the pointer once it stood still long enough; the milliseconds until that is due,
  // or -1 when nothing is due.
  int hideWhenDue(Clock::time_point now = Clock::now());

 private:
  // What the display wants, with the program's wish: SDL's pointer follows both.
  void setVisible(bool visible);
  void apply();
  // Where the pointer stands on the screen; false where that cannot be read.
  bool screenPosition(int& x, int& y) const;

  SDL_Window* window;

  bool overFrame = false;
  bool displayShows = true;
  bool programShowsCursor = true;
  Clock::time_point hideAt = Clock::time_point::max();
  int lastX = -1, lastY = -1;
};

}  // namespace platform::displays
