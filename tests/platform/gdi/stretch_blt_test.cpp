// StretchBlt and BitBlt with SRCCOPY between DIB sections: parts of a source stretched over the
// whole destination, shrinking, clipping, and conversion into the destination's format.
#include <gtest/gtest.h>

#include "dib_canvas.h"
#include "win32.h"

namespace {

// Small sources are painted with colours computed from their coordinates, copied with SRCCOPY, and
// the destination is checked against the source pixel each position should show. The geometry
// tests read back through GetPixel; the format test reads raw bits, so that the stored layout is
// checked as well. Here x and y must stay at 5 or below, since 40 * 6 + 20 = 260 no longer fits a
// channel.
COLORREF distinct(int x, int y) { return RGB(40 * x + 20, 40 * y + 20, 100); }

// Going through SetPixel keeps callers independent of row order and pixel format. The lambdas
// passed here must capture nothing, or they would not convert to the function pointer.
void paint(HDC dc, int width, int height, COLORREF (*pixel)(int, int)) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(dc, x, y, pixel(x, y));
}

TEST(StretchBlt, PartOfTheSourceFillsTheWholeDestination) {
  DibCanvas source(4, 4, 32), destination(8, 8, 32);
  ASSERT_TRUE(source.valid() && destination.valid());
  paint(source.dc, 4, 4, distinct);
  // The top-right 2 x 2 pixels, each becoming a 4 x 4 block.
  ASSERT_TRUE(StretchBlt(destination.dc, 0, 0, 8, 8, source.dc, 2, 0, 2, 2, SRCCOPY));
  // Destination pixel (5, 6), for instance, must show source pixel (2 + 5 / 4, 6 / 4) = (3, 1).
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(GetPixel(destination.dc, x, y), distinct(2 + x / 4, y / 4)) << x << "," << y;
}

TEST(StretchBlt, ShrinkingKeepsUniformBlocks) {
  DibCanvas source(8, 6, 24), destination(4, 3, 24);
  ASSERT_TRUE(source.valid() && destination.valid());
  // Every 2 x 2 block has one colour, so the result is the same whether shrinking drops pixels or
  // combines them.
  paint(source.dc, 8, 6, [](int x, int y) { return distinct(x / 2, y / 2); });
  ASSERT_TRUE(StretchBlt(destination.dc, 0, 0, 4, 3, source.dc, 0, 0, 8, 6, SRCCOPY));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(destination.dc, x, y), distinct(x, y)) << x << "," << y;
}

TEST(BitBlt, CopiesAtAnOffsetAndClipsToTheDestination) {
  DibCanvas source(4, 4, 32), destination(6, 6, 32);
  ASSERT_TRUE(source.valid() && destination.valid());
  paint(source.dc, 4, 4, distinct);
  paint(destination.dc, 6, 6, [](int, int) { return RGB(1, 1, 1); });
  // The 4 x 4 copy would reach column 6 and row 7, so only 3 columns and 2 rows of it land in the
  // 6 x 6 destination.
  ASSERT_TRUE(BitBlt(destination.dc, 3, 4, 4, 4, source.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      COLORREF expected = x >= 3 && y >= 4 ? distinct(x - 3, y - 4) : RGB(1, 1, 1);
      EXPECT_EQ(GetPixel(destination.dc, x, y), expected) << x << "," << y;
    }
  }
}

TEST(StretchBlt, LargeDestinationIsClippedToTheBitmap) {
  DibCanvas source(2, 2, 32), destination(4, 4, 32);
  ASSERT_TRUE(source.valid() && destination.valid());
  paint(source.dc, 2, 2, distinct);
  // The bitmap's 4 columns lie just left of the middle of a 200008-pixel-wide copy.
  ASSERT_TRUE(StretchBlt(destination.dc, -100000, 0, 200008, 4, source.dc, 0, 0, 2, 2, SRCCOPY));
  // Columns 0 to 3 are at offsets 100000 to 100003 of the copy, below its middle at 100004, so all
  // of them show source column 0. Vertically each source row covers two rows.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(destination.dc, x, y), distinct(0, y / 2)) << x << "," << y;
}

// The destination stores what GDI's colour matching makes of the source colour.
TEST(StretchBlt, ConvertsIntoTheDestinationFormat) {
  struct Case {
    const char* name;
    int bitCount;
    const DWORD* masks;
    COLORREF source;
    DWORD raw;  // the destination's pixel value
  } cases[] = {
      {"565 pure green", 16, kRgb565Masks, RGB(0, 255, 0), 0x07E0},
      {"565 truncates each channel", 16, kRgb565Masks, RGB(8, 130, 206), 0x0C19},
      {"555 truncates each channel", 16, nullptr, RGB(8, 130, 206), 0x0619},
      {"32-bit keeps the colour", 32, nullptr, RGB(8, 130, 206), 0x000882CE},
      {"8-bit nearest entry", 8, nullptr, RGB(250, 10, 10), 1},
      {"8-bit nearest entry, grey", 8, nullptr, RGB(140, 140, 140), 4},
      {"4-bit nearest entry", 4, nullptr, RGB(10, 180, 30), 2},
  };
  // The 555 case, traced: 8, 130 and 206 shifted right by 3 give 1, 16 and 25, and 1 << 10 | 16 <<
  // 5 | 25 = 0x0619.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DibCanvas source(1, 1, 24);
    DibCanvas destination(1, -1, c.bitCount, c.bitCount <= 8 ? kPrimaryPalette : std::vector<RGBQUAD>{}, c.masks);
    ASSERT_TRUE(source.valid() && destination.valid());
    SetPixel(source.dc, 0, 0, c.source);
    ASSERT_TRUE(StretchBlt(destination.dc, 0, 0, 1, 1, source.dc, 0, 0, 1, 1, SRCCOPY));
    const BYTE* bits = static_cast<const BYTE*>(destination.bits);
    // A 16-bit pixel is stored low byte first. At 4 bits the leftmost pixel is the high half of
    // the byte, so entry 2 shows as 0x2 after the shift.
    DWORD raw = c.bitCount == 32 ? *reinterpret_cast<const DWORD*>(bits)
              : c.bitCount == 16 ? static_cast<DWORD>(bits[0] | bits[1] << 8)
              : c.bitCount == 8  ? bits[0]
                                 : static_cast<DWORD>(bits[0] >> 4);
    EXPECT_EQ(raw, c.raw);
  }
}

TEST(StretchBlt, PaletteSourceConvertsThroughItsColours) {
  const std::vector<RGBQUAD> palette = {quad(0, 0, 0), quad(12, 34, 56), quad(255, 0, 0)};
  DibCanvas source(2, 1, 8, palette), destination(4, 2, 32);
  ASSERT_TRUE(source.valid() && destination.valid());
  // These bytes are palette indices, not colours: entry 1 must fill the left 2 x 2 pixels of the
  // destination and entry 2 the right.
  static_cast<BYTE*>(source.bits)[0] = 1;
  static_cast<BYTE*>(source.bits)[1] = 2;
  ASSERT_TRUE(StretchBlt(destination.dc, 0, 0, 4, 2, source.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(GetPixel(destination.dc, 0, 0), RGB(12, 34, 56));
  EXPECT_EQ(GetPixel(destination.dc, 1, 1), RGB(12, 34, 56));
  EXPECT_EQ(GetPixel(destination.dc, 2, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(destination.dc, 3, 1), RGB(255, 0, 0));
}

}  // namespace
