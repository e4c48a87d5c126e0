/*
 * Computes the centred rectangle a frame fills in a window, in integers throughout. placeFrame()
 * picks the rule, and wholeMultiple() falls back to letterbox() when not even the frame's own size
 * fits.
 */
#include "letterbox.h"

#include <algorithm>

namespace platform::displays {
namespace {

PlacedFrame centred(int32_t width, int32_t height, int32_t windowWidth, int32_t windowHeight) {
  return {(windowWidth - width) / 2, (windowHeight - height) / 2, width, height};
}

}  // namespace

PlacedFrame letterbox(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight) {
  // An empty rectangle means there is nothing to draw; the test also keeps zero out of the
  // divisions below.
  if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
  // Compare the two aspects exactly: whichever side the frame fills decides the scale.
  int64_t widthIfFullHeight = int64_t{frameWidth} * windowHeight / frameHeight;
  // A 320 by 200 frame in a 1000 by 500 window would be 800 wide at full height, so it fits at x
  // 100. In 640 by 480 it would be 768, too wide, so it becomes 640 by 400 at y 40.
  if (widthIfFullHeight <= windowWidth) {
    return centred(static_cast<int32_t>(widthIfFullHeight), windowHeight, windowWidth, windowHeight);
  }
  return centred(windowWidth, static_cast<int32_t>(int64_t{frameHeight} * windowWidth / frameWidth), windowWidth,
                 windowHeight);
}

PlacedFrame wholeMultiple(int32_t frameWidth, int32_t frameHeight, int32_t windowWidth, int32_t windowHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {0, 0, 0, 0};
  // A 320 by 240 frame in a 1000 by 800 window gets factor 3: 960 by 720 at 20, 40.
  int32_t factor = std::min(windowWidth / frameWidth, windowHeight / frameHeight);
  if (factor < 1) return letterbox(frameWidth, frameHeight, windowWidth, windowHeight);
  return centred(frameWidth * factor, frameHeight * factor, windowWidth, windowHeight);
}

PlacedFrame placeFrame(Scaling scaling, int32_t frameWidth, int32_t frameHeight, int32_t windowWidth,
                       int32_t windowHeight) {
  if (scaling == Scaling::Integer) return wholeMultiple(frameWidth, frameHeight, windowWidth, windowHeight);
  return letterbox(frameWidth, frameHeight, windowWidth, windowHeight);
}

}  // namespace platform::displays
