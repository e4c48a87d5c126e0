// The message loop's calls: looking at, taking, waiting for, posting and sending messages.
#include <algorithm>
#include <atomic>
#include <cstdint>

#include "host/errors.h"
#include "message_queue.h"
#include "message_waiting.h"
#include "mouse.h"
#include "painting.h"
#include "testing/messages.h"
#include "window_table.h"
#include "without_throwing.h"

using namespace platform::windows;

namespace {

// passes() in the queue compares against this same value and then accepts only messages with a
// null hwnd.
const HWND threadMessagesOnly = reinterpret_cast<HWND>(-1);

// A window filter names a live window, no window, or the thread's own messages.
bool validFilterWindow(HWND window) { return !window || window == threadMessagesOnly || findWindowOrFail(window); }

MessageQueue& queueOfThisThread() { return queueOf(std::this_thread::get_id()); }

// Atomic because failGetMessage sets it without the window system's lock. While it is true,
// GetMessageA returns -1 and leaves the queue as it is.
std::atomic<bool> getMessageFails{false};

}  // namespace

void platform::testing::failGetMessage(bool fail) { getMessageFails = fail; }

BOOL WINAPI PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&]() -> BOOL {
    // Runs before the lock is taken: mouse delivery locks the same mutex and calls window
    // procedures.
    pumpDisplay(0);
    WindowSystemLock lock(windowSystemMutex());
    if (!validFilterWindow(window)) return FALSE;
    MessageQueue& queue = queueOfThisThread();
    bool mouseInput = false;
    const bool remove = removeFlags & PM_REMOVE;
    const MessageFilter filter{window, filterMin, filterMax};
    // The order sets the priority: posted messages, then WM_QUIT, and paint only when find() has
    // nothing to give. A paint leaves mouseInput false, because find() has already set it so.
    bool found = queue.find(filter, remove, *message, &mouseInput) ||
                 paintMessage(std::this_thread::get_id(), filter, *message);
    // Even a look that found nothing counts. Messages the filter rejected stay queued but are no
    // longer new, so a following WaitMessage sleeps until something else arrives.
    queue.markLookedAt();
    lock.unlock();
    // Sends messages to the window, and SendMessageA takes the lock itself, hence the unlock
    // above. A peek that leaves the message queued skips this, so WM_SETCURSOR waits for the
    // removal.
    if (found && remove && mouseInput) mouseInputTaken(*message);
    return found;
  });
}

// Loops until something passes the filter. The result has three values: -1 for a failure, 0 for
// WM_QUIT, 1 for any other message, so a caller testing only for non-zero treats a failure as a
// message.
BOOL WINAPI GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  return platform::failingWithoutMemory<BOOL>(-1, [&]() -> BOOL {
    for (;;) {
      pumpDisplay(0);
      WindowSystemLock lock(windowSystemMutex());
      // Checked again on each round, so a filter window that goes away while the thread sleeps
      // ends the call with -1 instead of an endless wait.
      if (getMessageFails || !validFilterWindow(window)) return -1;
      MessageQueue& queue = queueOfThisThread();
      bool mouseInput = false;
      const MessageFilter filter{window, filterMin, filterMax};
      if (queue.find(filter, true, *message, &mouseInput) || paintMessage(std::this_thread::get_id(), filter, *message)) {
        queue.markLookedAt();
        lock.unlock();
        if (mouseInput) mouseInputTaken(*message);
        return message->message != WM_QUIT;
      }
      // waitForArrival returns at once while an arrival is still new, so without this the loop
      // would spin on messages the filter rejects. The lock is held from find() up to the wait, so
      // no post can slip in between and be wiped out here.
      queue.markLookedAt();
      waitForArrival(lock, queue);
    }
  });
}

BOOL WINAPI WaitMessage(void) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&]() -> BOOL {
    pumpDisplay(0);
    WindowSystemLock lock(windowSystemMutex());
    MessageQueue& queue = queueOfThisThread();
    // Returns at once if something arrived since the last look. Marking comes after the wait, so
    // such an arrival is not slept through.
    waitForArrival(lock, queue);
    queue.markLookedAt();
    return TRUE;
  });
}

// Unlike WaitMessage it leaves the arrival new: the message loop that follows still sees it.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD) {
  return platform::failingWithoutMemory<DWORD>(WAIT_FAILED, [&]() -> DWORD {
    // No handle can be waited for; just the call with none, which waits for messages or the
    // timeout, goes on.
    if (count != 0) {
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    }
    pumpDisplay(0);
    WindowSystemLock lock(windowSystemMutex());
    // A negative timeout means no limit, so large values are clamped rather than wrapped:
    // 3000000000 becomes 2147483647, not a negative number that would wait for ever.
    int timeoutMs = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, INT32_MAX));
    return waitForArrival(lock, queueOfThisThread(), timeoutMs) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
  });
}

BOOL WINAPI PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&]() -> BOOL {
    // Without a window the message goes to the caller's own queue; with one, to the thread
    // recorded in the window.
    std::thread::id owner = std::this_thread::get_id();
    {
      WindowSystemLock lock(windowSystemMutex());
      if (window) {
        Window* target = findWindowOrFail(window);
        if (!target) return FALSE;
        owner = target->thread;
      }
      queueOf(owner).post({window, message, wParam, lParam, messageTime(), {0, 0}});
    }
    wakeOwner(owner);
    return TRUE;
  });
}

// A thread that never had a queue needs one made; without the memory the quit is not posted.
void WINAPI PostQuitMessage(int exitCode) {
  platform::failingWithoutMemory(false, [&] {
    WindowSystemLock lock(windowSystemMutex());
    queueOfThisThread().postQuit(exitCode);
    return true;
  });
}

// The procedure runs on the calling thread, also for a window of another thread.
LRESULT WINAPI SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure;
  {
    WindowSystemLock lock(windowSystemMutex());
    Window* target = findWindowOrFail(window);
    if (!target) return 0;
    // Copied out so that the lock is free during the call: the procedure may itself post,
    // invalidate or send, and each of those takes the lock.
    procedure = target->procedure;
  }
  return procedure(window, message, wParam, lParam);
}

LRESULT WINAPI DispatchMessageA(const MSG* message) {
  // Thread messages and WM_QUIT have no window and so no procedure to run.
  if (!message->hwnd) return 0;
  return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

// Posts the character a key press types, as WM_CHAR (WM_SYSCHAR with Alt).
BOOL WINAPI TranslateMessage(const MSG* message) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&]() -> BOOL {
    switch (message->message) {
      case WM_KEYUP:
      case WM_SYSKEYUP:
        // A key release counts as translated, though it posts nothing.
        return TRUE;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        break;
      default:
        return FALSE;
    }
    WindowSystemLock lock(windowSystemMutex());
    MessageQueue& queue = queueOfThisThread();
    // The keyboard state follows the messages taken from the queue, so Shift counts as it stood at
    // this key press, not as it is by now. A key that types nothing gives 0 and posts nothing, yet
    // the call still returns TRUE.
    if (WPARAM character = characterOf(static_cast<UINT>(message->wParam), queue.keyboard())) {
      UINT charMessage = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
      queue.post({message->hwnd, charMessage, character, message->lParam, messageTime(), {0, 0}});
    }
    return TRUE;
  });
}
