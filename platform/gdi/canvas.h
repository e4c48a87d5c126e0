// One view of any pixel memory GDI draws on: DIB sections of every bit depth and DirectDraw
// surfaces. Reading turns a pixel into a COLORREF; writing goes through GDI's colour matching.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/base_types.h"

namespace platform::gdi {

struct PaletteRgb {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

// Where one colour channel sits in a 16-, 24- or 32-bit pixel.
struct ChannelField {
  int shift = 0;
  int bits = 0;
};

struct Canvas {
  uint8_t* topRow = nullptr;  // row y = 0, the top of the picture
  ptrdiff_t rowStep = 0;      // bytes from a row to the one below it (negative for bottom-up memory)
  int32_t width = 0;
  int32_t height = 0;
  int bitCount = 0;  // 1, 4, 8, 16, 24 or 32
  ChannelField red, green, blue;
  PaletteRgb palette[256] = {};
  int paletteSize = 0;
  // A colour copy onto a monochrome bitmap: this colour is written as 1, every other as 0.
  bool matchesBackground = false;
  COLORREF background = 0;

  bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

ChannelField channelFieldOf(uint32_t mask);

uint32_t readRaw(const Canvas& canvas, int32_t x, int32_t y);
void writeRaw(const Canvas& canvas, int32_t x, int32_t y, uint32_t raw);

// The colour a raw pixel shows: palette entry, or channels widened by bit replication.
COLORREF colorOfRaw(const Canvas& canvas, uint32_t raw);
// The raw pixel GDI stores for `color`: channels truncated, or the nearest palette entry.
// (Or whether it is the background, for a canvas that `matchesBackground`.)
uint32_t rawOfColor(const Canvas& canvas, COLORREF color);

}  // namespace platform::gdi
