// The mouse pointer as the X server shows it, read back on a connection of the test's own.
#pragma once

namespace platform::displays {

// Whether a pointer is seen where it stands: its cursor has a pixel that is not clear.
bool pointerShown();

}  // namespace platform::displays
