// Where a frame goes in a larger or differently shaped window: as large as fits, aspect
// kept, centred; the rest of the window stays black.
#pragma once

#include <cstdint>

namespace platform::displays {

struct PlacedFrame {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

PlacedFrame letterbox(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight);

}  // namespace platform::displays
