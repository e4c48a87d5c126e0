// Raster operations of BitBlt, StretchBlt and PatBlt on DIB sections: each combines the raw
// pixel values of brush, source and destination bit by bit, over all of a pixel's bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "dib_canvas.h"
#include "wine.h"
#include "win32.h"

namespace {

// In the red and green bytes these two meet in all four bit pairs (0xF0 with 0xAA, 0xCC with
// 0x55), so a wrong operation shows. Both top bytes are zero, so an inverting operation must turn
// them to 0xFF.
const uint32_t kSource = 0x00F0CC0F, kDestination = 0x00AA55FF;

uint32_t pixelOf(const DibCanvas& dib) {
  uint32_t value = 0;
  std::memcpy(&value, dib.bits, sizeof value);
  return value;
}

// Writes all 32 bits straight to memory, top byte included, which a COLORREF through SetPixel
// could not choose.
void setPixelOf(const DibCanvas& dib, uint32_t value) { std::memcpy(dib.bits, &value, sizeof value); }

struct RopCase {
  const char* name;
  DWORD rop;
  uint32_t result;
};

// SRCERASE, for one, is source AND NOT destination: 0xF0 & 0x55 = 0x50, 0xCC & 0xAA = 0x88, 0x0F &
// 0x00 = 0, giving 0x00508800.
const RopCase kSourceRops[] = {
    {"SRCCOPY", SRCCOPY, 0x00F0CC0F},       {"SRCPAINT", SRCPAINT, 0x00FADDFF},
    {"SRCAND", SRCAND, 0x00A0440F},         {"SRCINVERT", SRCINVERT, 0x005A99F0},
    {"SRCERASE", SRCERASE, 0x00508800},     {"NOTSRCCOPY", NOTSRCCOPY, 0xFF0F33F0},
    {"NOTSRCERASE", NOTSRCERASE, 0xFF052200}, {"MERGEPAINT", MERGEPAINT, 0xFFAF77FF},
};

// The top byte tells the cases apart: WHITENESS sets it, while PATCOPY writes the brush's own
// pixel value, where it is zero. PATINVERT therefore leaves it at zero, where DSTINVERT flips it
// to 0xFF.
const RopCase kDestinationRops[] = {
    {"DSTINVERT", DSTINVERT, 0xFF55AA00},
    {"BLACKNESS", BLACKNESS, 0x00000000},
    {"WHITENESS", WHITENESS, 0xFFFFFFFF},
    // A new DC's brush is the white stock one.
    {"PATCOPY", PATCOPY, 0x00FFFFFF},
    {"PATINVERT", PATINVERT, 0x0055AA00},
};

TEST(RasterOperations, CopiesCombineSourceAndDestinationBitByBit) {
  DibCanvas source(1, 1, 32), destination(1, 1, 32);
  ASSERT_TRUE(source.valid() && destination.valid());
  setPixelOf(source, kSource);
  for (const RopCase& c : kSourceRops) {
    SCOPED_TRACE(c.name);
    setPixelOf(destination, kDestination);
    ASSERT_TRUE(BitBlt(destination.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop));
    EXPECT_EQ(pixelOf(destination), c.result);
    // The first blit has changed the destination, so it is set again; a second SRCINVERT on top
    // would only give kDestination back.
    setPixelOf(destination, kDestination);
    ASSERT_TRUE(StretchBlt(destination.dc, 0, 0, 1, 1, source.dc, 0, 0, 1, 1, c.rop));
    EXPECT_EQ(pixelOf(destination), c.result);
    // Without a source there is nothing to combine.
    EXPECT_FALSE(BitBlt(destination.dc, 0, 0, 1, 1, nullptr, 0, 0, c.rop));
    // PatBlt has no source parameter, so an operation that reads one must fail here too.
    EXPECT_FALSE(PatBlt(destination.dc, 0, 0, 1, 1, c.rop));
  }
}

TEST(RasterOperations, OperationsWithoutASourceNeedNoneAndTheBrushIsThePattern) {
  DibCanvas destination(1, 1, 32);
  ASSERT_TRUE(destination.valid());
  for (const RopCase& c : kDestinationRops) {
    SCOPED_TRACE(c.name);
    setPixelOf(destination, kDestination);
    ASSERT_TRUE(PatBlt(destination.dc, 0, 0, 1, 1, c.rop));
    EXPECT_EQ(pixelOf(destination), c.result);
    setPixelOf(destination, kDestination);
    ASSERT_TRUE(BitBlt(destination.dc, 0, 0, 1, 1, nullptr, 0, 0, c.rop));
    EXPECT_EQ(pixelOf(destination), c.result);
  }
}

// The brush as raw 0x563412, with source and destination as above; the codes by their
// names in the platform's table of operations.
TEST(RasterOperations, CopiesThroughTheBrushCombineAllThreeBitByBit) {
  // PSDPxax picks by the source's bits, destination where 1 and brush where 0: in the red byte,
  // source 0xF0 takes 0xA from 0xAA and 0x6 from 0x56, giving 0xA6. DSPDxax picks the other way
  // round, giving 0x5A.
  const RopCase cases[] = {
      {"MERGECOPY (PSa)", MERGECOPY, 0x00500402},
      {"PATPAINT (DPSnoo)", PATPAINT, 0xFFFF77FF},
      {"PSDPxax", 0x00B8074A, 0x00A6741F},
      {"DSPDxax", 0x00E20746, 0x005A15F2},
      {"DPSona", 0x008A0E06, 0x00A845EF},
  };
  DibCanvas source(1, 1, 32), destination(1, 1, 32);
  ASSERT_TRUE(source.valid() && destination.valid());
  // A COLORREF has red in its lowest byte, a 32-bit DIB pixel has blue there, so this colour is
  // 0x00563412 in memory.
  HBRUSH brush = CreateSolidBrush(RGB(0x56, 0x34, 0x12));
  HGDIOBJ previous = SelectObject(destination.dc, brush);
  setPixelOf(source, kSource);
  for (const RopCase& c : cases) {
    SCOPED_TRACE(c.name);
    setPixelOf(destination, kDestination);
    ASSERT_TRUE(BitBlt(destination.dc, 0, 0, 1, 1, source.dc, 0, 0, c.rop));
    EXPECT_EQ(pixelOf(destination), c.result);
    EXPECT_FALSE(BitBlt(destination.dc, 0, 0, 1, 1, nullptr, 0, 0, c.rop));
  }
  // The brush must leave the DC first, as DeleteObject fails on a selected one.
  SelectObject(destination.dc, previous);
  DeleteObject(brush);
}

// The brush lies on the destination from its brush origin, however the source is scaled.
TEST(RasterOperations, AHatchInACopyLiesOnTheDestinationFromTheBrushOrigin) {
  DibCanvas source(4, -4, 32), destination(8, -2, 32);
  ASSERT_TRUE(source.valid() && destination.valid());
  auto* from = static_cast<DWORD*>(source.bits);
  auto* to = static_cast<DWORD*>(destination.bits);
  // A white source makes MERGECOPY, brush AND source, show the brush's own colours.
  for (int i = 0; i < 16; ++i) from[i] = 0xFFFFFF;
  HBRUSH hatch = CreateHatchBrush(HS_VERTICAL, RGB(255, 0, 0));
  HGDIOBJ previous = SelectObject(destination.dc, hatch);
  SetBkColor(destination.dc, RGB(0, 0, 255));
  // The hatch line's column at origin 0, measured and not assumed; -1 until the first pass. The
  // second pass must find it 2 further on, wrapping at the pattern's width of 8, so 7 would become
  // 1.
  int lineAt = -1;
  for (int origin : {0, 2}) {
    SCOPED_TRACE(origin);
    SetBrushOrgEx(destination.dc, origin, 0, nullptr);
    // Neither the line's red nor the gaps' blue, so a pixel left unpainted is not taken for
    // either.
    for (int i = 0; i < 16; ++i) to[i] = 0x111111;
    ASSERT_TRUE(StretchBlt(destination.dc, 0, 0, 8, 2, source.dc, 0, 0, 4, 4, MERGECOPY));
    std::vector<int> lines;
    for (int x = 0; x < 8; ++x) {
      if ((to[x] & 0xFFFFFF) == 0xFF0000) lines.push_back(x);
      EXPECT_EQ(to[x], to[8 + x]);
    }
    ASSERT_EQ(lines.size(), 1u);
    if (lineAt < 0) lineAt = lines[0];
    EXPECT_EQ(lines[0], (lineAt + origin) % 8);
    // The gaps: the background colour through the source; Wine copies the source unchanged there.
    if (!runningOnWine())
      for (int x = 0; x < 8; ++x)
        if (x != lines[0]) { EXPECT_EQ(to[x] & 0xFFFFFF, 0x0000FFu) << x; }
  }
  SetBrushOrgEx(destination.dc, 0, 0, nullptr);
  SelectObject(destination.dc, previous);
  DeleteObject(hatch);
}

// The second box reaches down to row 7 of a bitmap with 3 rows, and only the part on the bitmap
// may change. The expected zeros rest on a new DIB section's pixels starting at zero.
TEST(RasterOperations, PatBltCoversItsRectangleOnTheBitmapOnly) {
  DibCanvas destination(4, -3, 16, {}, kRgb565Masks);
  ASSERT_TRUE(destination.valid());
  // Four 2-byte pixels make 8 bytes, already a multiple of 4, so rows have no padding.
  const int stride = 8;
  ASSERT_TRUE(PatBlt(destination.dc, 1, 1, 2, 1, WHITENESS));
  ASSERT_TRUE(PatBlt(destination.dc, 0, 2, 2, 5, DSTINVERT));
  uint16_t expected[3][4] = {{0, 0, 0, 0}, {0, 0xFFFF, 0xFFFF, 0}, {0xFFFF, 0xFFFF, 0, 0}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      uint16_t value = 0;
      std::memcpy(&value, destination.row(y, stride) + 2 * x, sizeof value);
      EXPECT_EQ(value, expected[y][x]) << x << "," << y;
    }
  }
}

// Red becomes 0xF800 in 5-6-5 before it meets blue's 0x001F: OR gives 0xF81F, read back as full
// magenta. Full and zero channels survive the narrower format exactly, so the colours can be
// compared for equality.
TEST(RasterOperations, AConvertedSourceIsCombinedInTheDestinationsFormat) {
  DibCanvas source(1, 1, 24), destination(1, 1, 16, {}, kRgb565Masks);
  ASSERT_TRUE(source.valid() && destination.valid());
  SetPixel(source.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(destination.dc, 0, 0, RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(destination.dc, 0, 0, 1, 1, source.dc, 0, 0, SRCPAINT));
  EXPECT_EQ(GetPixel(destination.dc, 0, 0), RGB(255, 0, 255));
  // Works on the magenta left by the blit before: XOR with red takes the red out again and leaves
  // blue.
  ASSERT_TRUE(BitBlt(destination.dc, 0, 0, 1, 1, source.dc, 0, 0, SRCINVERT));
  EXPECT_EQ(GetPixel(destination.dc, 0, 0), RGB(0, 0, 255));
}

}  // namespace
