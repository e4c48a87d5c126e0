#include "message_waiting.h"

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

void waitForArrival(WindowSystemLock& lock, MessageQueue& queue) {
  while (!queue.hasNewArrival()) {
    if (activeDisplay() && !insideDisplayDelivery) {
      // Posts from other threads end the display's wait through wake().
      lock.unlock();
      pumpDisplay(-1);
      lock.lock();
    } else {
      queue.arrivalSignal().wait(lock);
    }
  }
  queue.markLookedAt();
}

void wakeOwner(std::thread::id owner) {
  if (owner == std::this_thread::get_id()) return;
  // The queue's condition variable was signalled by the post; a display wait needs its own.
  if (DisplayBackend* display = activeDisplay()) display->wake();
}

}  // namespace platform::windows
