// One thread's message queue: posted messages in order, then WM_QUIT once nothing posted is
// left. "New" is whatever arrived since the thread last looked; WaitMessage sleeps until there
// is some.
#pragma once

#include <condition_variable>
#include <deque>
#include <thread>

#include "host/window_messages.h"
#include "keyboard.h"

namespace platform::windows {

struct MessageFilter {
  HWND window;  // null: any; (HWND)-1: only messages posted to no window
  UINT first;   // first and last both 0: every message
  UINT last;
};

class MessageQueue {
 public:
  explicit MessageQueue(std::thread::id owner) : owner(owner) {}

  // All of these need the window system's lock.
  void post(const MSG& message);
  // The mouse's input, which WM_SETCURSOR precedes when it is taken. A move replaces one still
  // waiting at the queue's end for the same window: the platform keeps only the latest.
  void postMouseInput(const MSG& message);
  void postQuit(int exitCode);
  // The first message that passes `filter`; taken out of the queue when `remove`.
  // `mouseInput`, where asked, tells whether it came from postMouseInput.
  bool find(const MessageFilter& filter, bool remove, MSG& found, bool* mouseInput = nullptr);
  void discardMessagesFor(HWND window);
  // Something arrived that the thread has not looked at yet.
  void noteArrival();

  bool hasNewArrival() const { return newArrival; }
  void markLookedAt() { newArrival = false; }
  const KeyboardState& keyboard() const { return keys; }
  std::thread::id ownerThread() const { return owner; }
  std::condition_variable& arrivalSignal() { return arrived; }

 private:
  std::thread::id owner;
  struct Posted {
    MSG message;
    bool mouseInput;
  };
  std::deque<Posted> posted;
  bool quitPosted = false;
  int quitCode = 0;
  bool newArrival = false;
  KeyboardState keys;
  std::condition_variable arrived;
};

// The queue of `thread`, made on first use. Needs the window system's lock.
MessageQueue& queueOf(std::thread::id thread);

// The time stamp of a message: milliseconds since the system started.
DWORD messageTime();

}  // namespace platform::windows
