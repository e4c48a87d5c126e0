#include "message_waiting.h"

#include <chrono>

#include "display_backend.h"

namespace platform::windows {
namespace {

thread_local bool insideDisplayDelivery = false;

}  // namespace

void pumpDisplay(int timeoutMs) {
  DisplayBackend* display = activeDisplay();
  if (!display || insideDisplayDelivery) return;
  insideDisplayDelivery = true;
  display->pumpEvents(timeoutMs);
  insideDisplayDelivery = false;
}

bool waitForArrival(WindowSystemLock& lock, MessageQueue& queue, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  while (!queue.hasNewArrival()) {
    int left = -1;
    if (timeoutMs >= 0) {
      auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (remaining <= 0) return false;
      left = static_cast<int>(remaining);
    }
    if (activeDisplay() && !insideDisplayDelivery) {
      // Posts from other threads end the display's wait through wake().
      lock.unlock();
      pumpDisplay(left);
      lock.lock();
    } else if (left < 0) {
      queue.arrivalSignal().wait(lock);
    } else {
      queue.arrivalSignal().wait_until(lock, deadline);
    }
  }
  return true;
}

void wakeOwner(std::thread::id owner) {
  if (owner == std::this_thread::get_id()) return;
  // The queue's condition variable was signalled by the post; a display wait needs its own.
  if (DisplayBackend* display = activeDisplay()) display->wake();
}

}  // namespace platform::windows
