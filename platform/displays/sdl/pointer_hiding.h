// The mouse pointer over the frame. The program uses no mouse, so the pointer is hidden in
// full screen at once and in the window after a moment's stillness; it shows again whenever
// it moves, and always over a program at the normal level, which may draw its own.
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
  // Hides the pointer once it stood still long enough; the milliseconds until that is due,
  // or -1 when nothing is due.
  int hideWhenDue(Clock::time_point now = Clock::now());

 private:
  void setVisible(bool visible);
  // Where the pointer stands on the screen; false where that cannot be read.
  bool screenPosition(int& x, int& y) const;

  SDL_Window* window;

  bool overFrame = false;
  Clock::time_point hideAt = Clock::time_point::max();
  int lastX = -1, lastY = -1;
};

}  // namespace platform::displays
