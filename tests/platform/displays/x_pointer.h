// The mouse pointer as the X server shows it, read back on a connection of the test's own.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::displays {

// Whether a pointer is seen where it stands: its cursor has a pixel that is not clear.
bool pointerShown();

// The pointer's picture as the X server shows it where it stands: 0xAARRGGBB from the top row.
struct PointerImage {
  int width = 0;
  int height = 0;
  int hotX = 0;
  int hotY = 0;
  std::vector<uint32_t> pixels;
};
PointerImage pointerImage();

}  // namespace platform::displays
