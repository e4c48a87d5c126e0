#include "letterbox.h"

namespace platform::displays {

PlacedFrame letterbox(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
  // Compare the two aspects exactly: whichever side the frame fills decides the scale.
  int64_t widthIfFullHeight = int64_t{frameWidth} * windowHeight / frameHeight;
  PlacedFrame placed;
  if (widthIfFullHeight <= windowWidth) {
    placed.width = static_cast<int32_t>(widthIfFullHeight);
    placed.height = windowHeight;
  } else {
    placed.width = windowWidth;
    placed.height = static_cast<int32_t>(int64_t{frameHeight} * windowWidth / frameWidth);
  }
  placed.x = (windowWidth - placed.width) / 2;
  placed.y = (windowHeight - placed.height) / 2;
  return placed;
}

}  // namespace platform::displays
