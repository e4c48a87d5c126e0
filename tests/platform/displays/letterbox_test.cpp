// A full-screen frame on a desktop of another size or shape: as large as fits, centred.
#include "sdl/letterbox.h"

#include <gtest/gtest.h>

namespace platform::displays {
namespace {

TEST(LetterboxTest, FitsKeepingAspectAndCentres) {
  struct Case {
    int32_t frameWidth, frameHeight, windowWidth, windowHeight;
    PlacedFrame placed;
  };
  const Case cases[] = {
      {800, 600, 800, 600, {0, 0, 800, 600}},        // same size
      {800, 600, 1024, 768, {0, 0, 1024, 768}},      // same shape, larger
      {800, 600, 1920, 1080, {240, 0, 1440, 1080}},  // wider desktop: bars left and right
      {640, 400, 1024, 768, {0, 64, 1024, 640}},     // taller desktop: bars above and below
      {800, 600, 640, 480, {0, 0, 640, 480}},        // smaller desktop
      {800, 600, 1025, 768, {0, 0, 1024, 768}},      // one spare column stays black
      {800, 600, 0, 0, {0, 0, 0, 0}},                // minimised window
  };
  for (const Case& c : cases) {
    PlacedFrame placed = letterbox(c.frameWidth, c.frameHeight, c.windowWidth, c.windowHeight);
    EXPECT_EQ(placed.x, c.placed.x) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
    EXPECT_EQ(placed.y, c.placed.y) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
    EXPECT_EQ(placed.width, c.placed.width) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
    EXPECT_EQ(placed.height, c.placed.height) << c.frameWidth << "x" << c.frameHeight << " in " << c.windowWidth;
  }
}

TEST(LetterboxTest, IntegerScalingTakesTheLargestWholeMultipleAndShrinksOnlyWhenItMust) {
  struct Case {
    int32_t windowWidth, windowHeight;
    PlacedFrame placed;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}},           // 1x
      {1920, 1080, {560, 240, 800, 600}},     // 1.8x would fit: 1x, centred
      {1600, 1200, {0, 0, 1600, 1200}},       // 2x exactly
      {2560, 1440, {480, 120, 1600, 1200}},   // 2.4x by height: 2x
      {640, 480, {0, 0, 640, 480}},           // smaller than the frame: shrunk to fit
      {0, 0, {0, 0, 0, 0}},                   // minimised window
  };
  for (const Case& c : cases) {
    PlacedFrame placed = placeFrame(Scaling::Integer, 800, 600, c.windowWidth, c.windowHeight);
    EXPECT_EQ(placed.x, c.placed.x) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(placed.y, c.placed.y) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(placed.width, c.placed.width) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(placed.height, c.placed.height) << c.windowWidth << "x" << c.windowHeight;
  }
  // Fit and smooth place the frame alike; only the filtering differs.
  EXPECT_EQ(placeFrame(Scaling::Smooth, 800, 600, 1920, 1080).width, 1440);
  EXPECT_EQ(placeFrame(Scaling::Fit, 800, 600, 1920, 1080).width, 1440);
}

}  // namespace
}  // namespace platform::displays
