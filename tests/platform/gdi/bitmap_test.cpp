// Bitmaps as the program uses them: loaded from files (stretched or not), their BITMAP record,
// DIB sections, memory device contexts and what SelectObject hands back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bmp_file.h"
#include "dib_canvas.h"
#include "win32.h"
#include "wine.h"

namespace {

// Four quadrants of distinct colours, 40 x 30.
const COLORREF kQuadrant[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
// Picks a colour by halves: the lower half adds 2 and the right half adds 1, so (25, 10) gives
// entry 1, green. y counts from the top; writeBmp does the flip to file order.
COLORREF quadrantPixel(int x, int y) { return kQuadrant[(y >= 15 ? 2 : 0) + (x >= 20 ? 1 : 0)]; }

class LoadedFile : public testing::Test {
 protected:
  // A failed write is fatal here, so the test body does not run against an absent file.
  void SetUp() override { ASSERT_TRUE(writeBmp24(path, 40, 30, quadrantPixel)); }
  void TearDown() override { std::remove(path.c_str()); }

  // LR_CREATEDIBSECTION makes the result a DIB section, which is why the tests can read bmBits and
  // expect the file's own depth. The caller owns the handle and must delete it.
  HBITMAP load(int width, int height, const std::string& name) {
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, name.c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  }
  HBITMAP load(int width, int height) { return load(width, height, path); }

  const std::string path = "quadrants_test.bmp";
};

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. If the
// query fails, the test goes on with whatever the record holds, zeros at first.
BITMAP bitmapRecord(HBITMAP bitmap) {
  BITMAP record = {};
  EXPECT_EQ(GetObjectA(bitmap, sizeof record, &record), static_cast<int>(sizeof record));
  return record;
}

TEST_F(LoadedFile, RequestedSizeStretchesWhileLoading) {
  struct Case {
    int width, height, expectedWidth, expectedHeight;
  } cases[] = {
      {0, 0, 40, 30},    // the file's own size
      {80, 80, 80, 80},  // both given
      {80, 0, 80, 30},   // one given: the other stays the file's
      {0, 60, 40, 60},
      {20, 15, 20, 15},  // shrinking
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    HBITMAP bitmap = load(c.width, c.height);
    ASSERT_NE(bitmap, nullptr);
    BITMAP record = bitmapRecord(bitmap);
    EXPECT_EQ(record.bmWidth, c.expectedWidth);
    EXPECT_EQ(record.bmHeight, c.expectedHeight);
    EXPECT_EQ(record.bmBitsPixel, 24);
    // Three bytes a pixel, rounded up to a multiple of four: 80 pixels take 240 bytes.
    EXPECT_EQ(record.bmWidthBytes, (c.expectedWidth * 3 + 3) / 4 * 4);
    EXPECT_NE(record.bmBits, nullptr);

    // The centre of each quadrant keeps its colour.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    for (int quadrant = 0; quadrant < 4; ++quadrant) {
      // Centres lie at one and three quarters of each side, away from the borders where stretching
      // could mix colours. Quadrant 3 at 80 x 30 gives x = 3 * 80 / 4 = 60 and y = 3 * 30 / 4 =
      // 22.
      int x = (quadrant % 2 * 2 + 1) * c.expectedWidth / 4, y = (quadrant / 2 * 2 + 1) * c.expectedHeight / 4;
      EXPECT_EQ(GetPixel(dc, x, y), kQuadrant[quadrant]) << "quadrant " << quadrant;
    }
    // The bitmap has to leave the DC before it is deleted below.
    SelectObject(dc, previous);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

// Entries 1 and 2 are both black: stretching must keep the indices, not just the colours.
TEST(LoadedPaletteFile, StretchingKeepsColourTableAndIndices) {
  if (runningOnWine()) GTEST_SKIP() << "Wine stretches palette bitmaps unevenly and remaps duplicate colours";
  const std::string path = "palette_test.bmp";
  const std::vector<RGBQUAD> colors = {quad(255, 0, 0), quad(0, 0, 0), quad(0, 0, 0), quad(0, 0, 255)};
  // The index grows along both axes, so the top row is 0 1 2 3 and the next one 1 2 3 0; a shifted
  // or flipped row shows up.
  ASSERT_TRUE(writeBmp8(path, 4, 2, colors, [](int x, int y) { return static_cast<uint8_t>((x + y) % 4); }));
  auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 8, 4,
                                                LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  // Removed before the first assertion on the bitmap, so that a failure leaves no file behind.
  std::remove(path.c_str());
  ASSERT_NE(bitmap, nullptr);
  BITMAP record = bitmapRecord(bitmap);
  ASSERT_EQ(record.bmBitsPixel, 8);
  ASSERT_EQ(record.bmWidth, 8);
  ASSERT_EQ(record.bmHeight, 4);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Doubling turns each source pixel into a 2 x 2 block, so halving leads back to it: (5, 3)
      // comes from (2, 1), index 3.
      int index = (x / 2 + y / 2) % 4;
      const BYTE* row = static_cast<const BYTE*>(record.bmBits) + (3 - y) * record.bmWidthBytes;  // bottom-up
      // Only the raw byte tells index 1 from index 2; GetPixel gives black for both.
      EXPECT_EQ(row[x], index) << x << "," << y;
      EXPECT_EQ(GetPixel(dc, x, y), RGB(colors[index].rgbRed, colors[index].rgbGreen, colors[index].rgbBlue));
    }
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(LoadedFile, BackslashesSeparateThePath) {
  // The C++ escape stands for one backslash, so the name passed on is the fixture's file in the
  // current directory.
  HBITMAP bitmap = load(0, 0, ".\\" + path);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmapRecord(bitmap).bmWidth, 40);
  DeleteObject(bitmap);
}

TEST_F(LoadedFile, MissingOrUnreadableFileGivesNoBitmap) {
  const std::string notBmp = "not_a_bitmap_test.bmp";
  {
    // The inner block closes the stream, so the text is on disk before LoadImageA opens the file.
    std::ofstream out(notBmp, std::ios::binary);
    out << "this is no bitmap at all, just some text to fill more than the headers";
  }
  EXPECT_EQ(load(0, 0, "no_such_file_test.bmp"), nullptr);
  EXPECT_EQ(load(0, 0, notBmp), nullptr);
  std::remove(notBmp.c_str());
}

// Each width leaves a row that is not already a multiple of four bytes, except the 32-bit one,
// which never needs padding. 33 pixels of 1 bit fill 5 bytes and take 8; 5 pixels of 24 bits fill
// 15 and take 16.
TEST(DibSection, RowsAreDwordAlignedAtEveryDepth) {
  struct Case {
    int bitCount, width, widthBytes;
  } cases[] = {{1, 33, 8}, {4, 9, 8}, {8, 5, 8}, {16, 3, 8}, {24, 5, 16}, {32, 3, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bitCount);
    // Only depths up to 8 bits index a colour table; the deeper ones pass none.
    DibCanvas dib(c.width, 7, c.bitCount, c.bitCount <= 8 ? std::vector<RGBQUAD>{quad(0, 0, 0), quad(255, 255, 255)}
                                                        : std::vector<RGBQUAD>{});
    ASSERT_TRUE(dib.valid());
    BITMAP record = bitmapRecord(dib.bitmap);
    EXPECT_EQ(record.bmWidth, c.width);
    EXPECT_EQ(record.bmHeight, 7);
    EXPECT_EQ(record.bmBitsPixel, c.bitCount);
    EXPECT_EQ(record.bmPlanes, 1);
    EXPECT_EQ(record.bmWidthBytes, c.widthBytes);
    EXPECT_EQ(record.bmBits, dib.bits);
  }
}

TEST(DibSection, TopDownSectionReportsPositiveHeight) {
  // The negative height asks for top-down rows. The record drops the sign, so row order cannot be
  // learnt from bmHeight.
  DibCanvas dib(4, -3, 32);
  ASSERT_TRUE(dib.valid());
  EXPECT_EQ(bitmapRecord(dib.bitmap).bmHeight, 3);
}

TEST(DibSection, InvalidFormatsAreRefused) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = 4;
  info.bmiHeader.biPlanes = 1;
  // Starts as a non-null value, so that null afterwards shows the refused call cleared it.
  void* bits = reinterpret_cast<void*>(1);
  for (WORD bitCount : {3, 7, 33}) {
    info.bmiHeader.biBitCount = bitCount;
    EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << bitCount;
    EXPECT_EQ(bits, nullptr);
  }
}

TEST(MemoryDC, HoldsAOneByOneMonochromeBitmapUntilOneIsSelected) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  // The first selection is what hands out the bitmap the DC was created with.
  HGDIOBJ initial = SelectObject(dc, bitmap);
  ASSERT_NE(initial, nullptr);
  BITMAP record = bitmapRecord(static_cast<HBITMAP>(initial));
  EXPECT_EQ(record.bmWidth, 1);
  EXPECT_EQ(record.bmHeight, 1);
  EXPECT_EQ(record.bmBitsPixel, 1);
  // Selecting the first one back returns the one that was in.
  EXPECT_EQ(SelectObject(dc, initial), static_cast<HGDIOBJ>(bitmap));
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST(MemoryDC, ABitmapIsSelectedIntoOneDCAtATime) {
  DibCanvas dib(8, 8, 32);  // selected into its own DC
  HDC other = CreateCompatibleDC(nullptr);
  // The refusal is a null return, and the bitmap stays in the canvas's DC, whose destructor still
  // takes it out.
  EXPECT_EQ(SelectObject(other, dib.bitmap), nullptr);
  DeleteDC(other);
}

TEST(MemoryDC, DeletingTheDCLeavesItsBitmapUsable) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  // The previous bitmap is not kept, since this test never puts it back.
  SelectObject(dc, bitmap);
  SetPixel(dc, 1, 1, RGB(1, 2, 3));
  // The program deletes the DC with the bitmap still selected, then the bitmap.
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(bitmapRecord(bitmap).bmWidth, 2);
  // A COLORREF has red in its low byte, but a 32-bit section stores blue first, so RGB(1, 2, 3)
  // reads back as 0x00010203. Element 1 is x = 1 of the first stored row.
  EXPECT_EQ(static_cast<DWORD*>(bits)[1], 0x00010203u);  // bottom-up: y = 1 is the first row
  EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
