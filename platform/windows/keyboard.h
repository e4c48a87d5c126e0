// Key messages as the platform builds them: the lParam bits of WM_KEYDOWN/WM_KEYUP and the
// characters that TranslateMessage makes of them (a US keyboard layout).
#pragma once

#include "host/window_messages.h"

namespace platform::windows {

// Repeat count 1, the key's scan code and extended bit, bit 30 when the key was already down
// (repeats and releases), bit 31 for releases.
LPARAM keyMessageParam(UINT virtualKey, bool down, bool repeat);

// Which keys are down, as of the key messages the thread has taken from its queue.
class KeyboardState {
 public:
  void noteTaken(const MSG& message);
  bool isDown(UINT virtualKey) const { return virtualKey < 256 && down[virtualKey]; }

 private:
  bool down[256] = {};
};

// The character a key press types, or 0 when it types none.
WPARAM characterOf(UINT virtualKey, const KeyboardState& keys);

}  // namespace platform::windows
