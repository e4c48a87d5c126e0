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

// How the player wants the frame enlarged (QUORREL_SCALE).
enum class Scaling {
  Fit,      // as large as fits, nearest pixel
  Integer,  // the largest whole multiple that fits, so every game pixel is the same size
  Smooth,   // as large as fits, filtered
};

PlacedFrame letterbox(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight);

// The largest whole multiple of the frame that fits, centred; a window smaller than the
// frame gets the frame shrunk to fit instead.
PlacedFrame wholeMultiple(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight);

PlacedFrame placeFrame(Scaling scaling, int32_t frameWidth, int32_t frameHeight, int32_t windowWidth,
                       int32_t windowHeight);

}  // namespace platform::displays
