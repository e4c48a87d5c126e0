// GetPixel and SetPixel on DIB sections of every depth: SetPixel stores what the format can
// hold (channels truncated, or the nearest palette entry) and returns it; GetPixel reads it back.
#include <gtest/gtest.h>

#include "dib_canvas.h"
#include "win32.h"
#include "wine.h"

namespace {

// The tests here check the colours SetPixel and GetPixel report and, where the layout matters, the
// raw section memory. The main one builds a DibCanvas per format, writes each colour to one pixel
// and expects the same stored colour from both calls. The others work on the bits directly, so
// that an error shared by both calls cannot hide, or go outside the bitmap.
struct Format {
  const char* name;
  int bitCount;
  const DWORD* masks;
};

struct Stored {
  COLORREF set;
  COLORREF stored;
};

TEST(SetPixel, StoresWhatTheFormatHoldsAndGetPixelReadsItBack) {
  struct Case {
    Format format;
    std::vector<Stored> colors;
  } cases[] = {
      {{"32-bit", 32, nullptr}, {{RGB(1, 2, 3), RGB(1, 2, 3)}, {RGB(255, 255, 255), RGB(255, 255, 255)}}},
      {{"24-bit", 24, nullptr}, {{RGB(1, 2, 3), RGB(1, 2, 3)}, {RGB(200, 100, 50), RGB(200, 100, 50)}}},
      {{"565", 16, kRgb565Masks},
       {{RGB(0, 255, 0), RGB(0, 255, 0)},
        {RGB(8, 130, 206), RGB(8, 130, 206)},
        {RGB(100, 100, 100), RGB(99, 101, 99)},
        {RGB(7, 3, 7), RGB(0, 0, 0)}}},
      {{"555", 16, nullptr}, {{RGB(100, 100, 100), RGB(99, 99, 99)}, {RGB(255, 255, 255), RGB(255, 255, 255)}}},
      {{"8-bit palette", 8, nullptr},
       {{RGB(250, 10, 10), RGB(200, 0, 0)}, {RGB(160, 160, 160), RGB(255, 255, 255)},
        {RGB(90, 90, 90), RGB(0, 0, 0)}, {RGB(0, 0, 200), RGB(0, 0, 200)}}},
      {{"4-bit palette", 4, nullptr}, {{RGB(20, 190, 20), RGB(0, 200, 0)}, {RGB(10, 10, 10), RGB(0, 0, 0)}}},
      {{"1-bit palette", 1, nullptr}, {{RGB(250, 250, 250), RGB(200, 0, 0)}, {RGB(10, 0, 0), RGB(0, 0, 0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.name);
    std::vector<RGBQUAD> colors;
    // One bit can index two entries only, so near-white RGB(250, 250, 250) has just black and
    // RGB(200, 0, 0) to choose from and lands on the latter.
    if (c.format.bitCount == 1) colors = {kPrimaryPalette[0], kPrimaryPalette[1]};
    else if (c.format.bitCount <= 8) colors = kPrimaryPalette;
    DibCanvas dib(3, 2, c.format.bitCount, colors, c.format.masks);
    ASSERT_TRUE(dib.valid());
    for (const Stored& color : c.colors) {
      // In 565, channel 100 keeps 100 >> 3 = 12 for red and reads back as 12 << 3 | 12 >> 2 = 99;
      // green keeps 25 and reads back as 101.
      EXPECT_EQ(SetPixel(dib.dc, 2, 1, color.set), color.stored);
      EXPECT_EQ(GetPixel(dib.dc, 2, 1), color.stored);
    }
  }
}

TEST(SetPixel, PureGreenIs07E0In565) {
  DibCanvas dib(2, -1, 16, {}, kRgb565Masks);
  ASSERT_TRUE(dib.valid());
  SetPixel(dib.dc, 1, 0, RGB(0, 255, 0));
  EXPECT_EQ(static_cast<const WORD*>(dib.bits)[1], 0x07E0);
  EXPECT_EQ(static_cast<const WORD*>(dib.bits)[0], 0x0000);
}

TEST(GetPixel, Reads565WithBitReplication) {
  DibCanvas dib(1, -1, 16, {}, kRgb565Masks);
  ASSERT_TRUE(dib.valid());
  *static_cast<WORD*>(dib.bits) = 0x0C19;
  // The fields of 0x0C19 are red 1, green 32 and blue 25. Repeating their high bits below gives 8,
  // 128 + 2 = 130 and 200 + 6 = 206.
  EXPECT_EQ(GetPixel(dib.dc, 0, 0), RGB(8, 130, 206));
  *static_cast<WORD*>(dib.bits) = 0xFFFF;
  EXPECT_EQ(GetPixel(dib.dc, 0, 0), RGB(255, 255, 255));
}

TEST(GetPixel, RowsOfABottomUpSectionRunFromTheTop) {
  DibCanvas dib(1, 2, 32);
  ASSERT_TRUE(dib.valid());
  static_cast<DWORD*>(dib.bits)[0] = 0x00112233;  // first row in memory: the bottom one
  // The section's DWORD has red in bits 16 to 23, whereas a COLORREF has it in the lowest byte.
  EXPECT_EQ(GetPixel(dib.dc, 0, 1), RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(GetPixel(dib.dc, 0, 0), RGB(0, 0, 0));
}

TEST(GetPixel, OutsideTheBitmapIsInvalid) {
  DibCanvas dib(3, 2, 32);
  ASSERT_TRUE(dib.valid());
  // One step past each of the four edges, then a point far beyond two of them.
  const POINT outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {100000, 100000}};
  for (const POINT& point : outside) {
    EXPECT_EQ(GetPixel(dib.dc, point.x, point.y), CLR_INVALID) << point.x << "," << point.y;
    // Skipped on Wine: its SetPixel returns the colour even where no pixel was set.
    if (!runningOnWine()) {
      EXPECT_EQ(SetPixel(dib.dc, point.x, point.y, RGB(1, 2, 3)), static_cast<COLORREF>(-1));
    }
  }
}

}  // namespace
