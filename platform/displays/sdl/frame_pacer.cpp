#include "frame_pacer.h"

#include <thread>

namespace platform::displays {

FramePacer::FramePacer(int framesPerSecond)
    : period(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / framesPerSecond) {}

void FramePacer::waitForNextFrame() {
  const Clock::time_point now = Clock::now();
  const Clock::time_point slot = lastSlot + period;
  // After a pause (the first frame, a minimised window) start afresh rather than catch up.
  if (lastSlot == Clock::time_point{} || now >= slot + period) {
    lastSlot = now;
    return;
  }
  if (now < slot) std::this_thread::sleep_until(slot);
  lastSlot = slot;
}

}  // namespace platform::displays
