// Keeps presentation to the display's rate where nothing else waits for the vertical blank,
// so that a program presenting in a loop never spins the processor.
#pragma once

#include <chrono>

namespace platform::displays {

class FramePacer {
 public:
  explicit FramePacer(int framesPerSecond);

  // Called after each frame: returns once that frame's slot has passed.
  void waitForNextFrame();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period;
  Clock::time_point lastSlot{};
};

}  // namespace platform::displays
