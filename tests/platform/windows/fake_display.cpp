/*
 * Passes input from any thread to the pumping one through a queue guarded by the mutex. A negative
 * timeout waits for input or wake(); any other returns at once with what is queued. A wake()
 * before the pump is remembered, so that wait ends immediately.
 */
#include "fake_display.h"

#include <algorithm>

void FakeDisplay::pumpEvents(int timeoutMs) {
  pumpTimeouts.push_back(timeoutMs);
  ++pumpsInProgress;
  deepestPump = std::max(deepestPump, pumpsInProgress);
  std::vector<std::function<void()>> due;
  {
    std::unique_lock<std::mutex> lock(mutex);
    if (timeoutMs < 0) signal.wait(lock, [&] { return woken || !pending.empty(); });
    woken = false;
    due.swap(pending);
  }
  // Runs without the lock, so an input may deliver more or pump again; a pump inside a pump makes
  // deepestPump 2.
  for (auto& input : due) input();
  --pumpsInProgress;
}

void FakeDisplay::wake() {
  std::lock_guard<std::mutex> lock(mutex);
  woken = true;
  signal.notify_all();
}

int FakeDisplay::messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) {
  messageBoxes.push_back({owner, textUtf8, captionUtf8, type});
  return messageBoxAnswer;
}

void FakeDisplay::deliver(std::function<void()> input) {
  std::lock_guard<std::mutex> lock(mutex);
  pending.push_back(std::move(input));
  signal.notify_all();
}
