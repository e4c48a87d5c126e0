// Test seam: make the message loop's GetMessageA fail, as the platform's does for a window
// filter that names no window. Host builds only.
#pragma once

namespace platform::testing {

// From now on every GetMessageA answers -1 and takes no message, until stopped.
void failGetMessage(bool fail);

}  // namespace platform::testing
