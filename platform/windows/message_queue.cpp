/*
 * Holds the queues of all threads in one map and makes each on first use. Posting appends to a
 * deque or sets the quit flag, then marks an arrival and wakes the waiting thread; find() searches
 * the deque from the front and falls back to the quit flag. Nothing here but the exit cleanup
 * takes the window system's lock, so callers must hold it across a call and for as long as they
 * use the returned queue.
 */
#include "message_queue.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

#include "everlasting.h"
#include "window_table.h"

namespace platform::windows {
namespace {

// Both ends of the range count: 0x0100 to 0x0108 lets WM_KEYDOWN (0x0100) through and stops
// WM_MOUSEMOVE (0x0200).
bool passes(const MSG& message, const MessageFilter& filter) {
  if (filter.window == reinterpret_cast<HWND>(-1)) {
    if (message.hwnd) return false;
  } else if (filter.window && message.hwnd != filter.window) {
    return false;
  }
  if (filter.first == 0 && filter.last == 0) return true;
  return message.message >= filter.first && message.message <= filter.last;
}

using QueueMap = std::map<std::thread::id, std::unique_ptr<MessageQueue>>;

QueueMap& queues() {
  static Everlasting<QueueMap> all;
  return *all;
}

// A thread's queue goes with the thread, so that a later thread with the same id starts empty.
struct QueueOfThisThread {
  ~QueueOfThisThread() {
    WindowSystemLock lock(windowSystemMutex());
    queues().erase(std::this_thread::get_id());
  }
};

}  // namespace

void MessageQueue::post(const MSG& message) {
  posted.push_back({message, false});
  noteArrival();
}

void MessageQueue::postMouseInput(const MSG& message) {
  // Only the last entry is looked at, so move, button down, move stays three entries and the click
  // keeps its place. A WM_MOUSEMOVE that came through post() is not input and is not overwritten.
  const bool replaces = message.message == WM_MOUSEMOVE && !posted.empty() && posted.back().mouseInput &&
                        posted.back().message.message == WM_MOUSEMOVE && posted.back().message.hwnd == message.hwnd;
  if (replaces) {
    posted.back().message = message;
  } else {
    posted.push_back({message, true});
  }
  noteArrival();
}

void MessageQueue::postQuit(int exitCode) {
  // A flag rather than an entry: a second quit before the first is taken replaces its code, and
  // just one WM_QUIT comes out.
  quitPosted = true;
  quitCode = exitCode;
  noteArrival();
}

void MessageQueue::noteArrival() {
  newArrival = true;
  arrived.notify_all();
}

bool MessageQueue::find(const MessageFilter& filter, bool remove, MSG& found, bool* mouseInput) {
  auto match = std::find_if(posted.begin(), posted.end(), [&](const Posted& p) { return passes(p.message, filter); });
  // Read before the erase below, which invalidates the iterator.
  if (mouseInput) *mouseInput = match != posted.end() && match->mouseInput;
  if (match != posted.end()) {
    found = match->message;
    if (remove) {
      posted.erase(match);
      // Key state changes on removal only, so peeking at a key message leaves it alone.
      keys.noteTaken(found);
    }
    return true;
  }
  // WM_QUIT passes any filter.
  if (quitPosted) {
    found = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, messageTime(), {0, 0}};
    if (remove) quitPosted = false;
    return true;
  }
  return false;
}

void MessageQueue::discardMessagesFor(HWND window) {
  posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const Posted& p) { return p.message.hwnd == window; }),
               posted.end());
}

MessageQueue& queueOf(std::thread::id thread) {
  if (thread == std::this_thread::get_id()) {
    // A thread_local belongs to the calling thread, so it is set up only when that thread asks for
    // its own queue. A post from another thread must not tie this queue's life to the poster.
    thread_local QueueOfThisThread releaseAtExit;
  }
  std::unique_ptr<MessageQueue>& queue = queues()[thread];
  if (!queue) queue = std::make_unique<MessageQueue>(thread);
  return *queue;
}

DWORD messageTime() {
  auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  // The cast wraps after 2^32 milliseconds, about 49.7 days; unsigned subtraction of two stamps
  // still gives the right interval across one wrap.
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

}  // namespace platform::windows
