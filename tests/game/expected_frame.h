// What a frame of the game must show, composed from the game's own bitmaps and the actor's
// state, in the display's 5-6-5 pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actor.h"
#include "bmp_image.h"

struct Picture565 {
  int width = 0;
  int height = 0;
  std::vector<uint16_t> pixels;
  uint16_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// 8-bit channels truncated into 5-6-5, as GDI stores them on a 16-bit surface.
uint16_t to565(Rgb colour);
Picture565 to565(const Image& image);

struct GameArt {
  Picture565 background;
  Picture565 idleSheet;
  Picture565 comboSheet;
  Picture565 walkSheet;
  Picture565 face;  // as loaded: stretched to 80 x 80
};

GameArt loadGameArt(const std::string& gameDirectory);

// The frame drawn from `actor`, the state after that frame's step. A cell that does not fit
// the screen is missing: the copy fails as a whole.
Picture565 composeFrame(const GameArt& art, const ActorState& actor);

// Where two frames differ: the count of differing pixels and the first one.
struct FrameDifference {
  int count = 0;
  int firstX = -1;
  int firstY = -1;
};
FrameDifference compareFrames(const Picture565& expected, const Picture565& actual);
