// Monochrome device bitmaps (CreateBitmap): what they describe themselves as, how copies to
// and from colour go through the DCs' text and background colours, and the pattern brushes
// made of them, all as the platform documents them and compared pixel for pixel.
#include <gtest/gtest.h>

#include "dib_canvas.h"
#include "win32.h"

namespace {

constexpr DWORD kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kCyan = 0x00FFFF;

// Rows of 8 pixels, WORD aligned as CreateBitmap takes them; 1 is white.
const BYTE kRows[16] = {0xF0, 0, 0x0F, 0, 0xAA, 0, 0x55, 0, 0xFF, 0, 0x00, 0, 0x81, 0, 0x18, 0};

bool whiteAt(int x, int y) { return (kRows[2 * (y % 8)] >> (7 - x % 8)) & 1; }

TEST(MonochromeBitmaps, DescribeThemselvesAsDeviceBitmaps) {
  struct Case {
    int width, height;
    LONG widthBytes;
  } cases[] = {{8, 8, 2}, {13, 2, 2}, {17, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    HBITMAP bitmap = CreateBitmap(c.width, c.height, 1, 1, nullptr);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(GetObjectType(bitmap), static_cast<DWORD>(OBJ_BITMAP));
    // No section: a record of DIBSECTION's size is filled as a BITMAP.
    DIBSECTION section = {};
    EXPECT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(section.dsBm.bmWidth, c.width);
    EXPECT_EQ(section.dsBm.bmHeight, c.height);
    EXPECT_EQ(section.dsBm.bmWidthBytes, c.widthBytes);
    EXPECT_EQ(section.dsBm.bmPlanes, 1);
    EXPECT_EQ(section.dsBm.bmBitsPixel, 1);
    EXPECT_EQ(section.dsBm.bmBits, nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
  // An empty one is the memory DC's first bitmap, 1 x 1.
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(CreateBitmap(0, 0, 1, 1, nullptr), GetCurrentObject(dc, OBJ_BITMAP));
  DeleteDC(dc);
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
}

TEST(MonochromeBitmaps, CopiesToAndFromColourGoThroughTheDCsColours) {
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, kRows);
  HDC monoDC = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(monoDC, mono);
  DibCanvas colour(8, -8, 32);
  ASSERT_TRUE(colour.valid());
  auto* pixels = static_cast<DWORD*>(colour.bits);
  // The monochrome DC's own colours play no part in a copy from it.
  SetTextColor(monoDC, RGB(0, 255, 0));
  SetBkColor(monoDC, RGB(0, 255, 255));
  EXPECT_EQ(GetPixel(monoDC, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(monoDC, 4, 0), RGB(0, 0, 0));
  SetTextColor(colour.dc, RGB(255, 0, 0));
  SetBkColor(colour.dc, RGB(0, 0, 255));
  ASSERT_TRUE(BitBlt(colour.dc, 0, 0, 8, 8, monoDC, 0, 0, SRCCOPY));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixels[y * 8 + x] & 0xFFFFFF, whiteAt(x, y) ? kBlue : kRed) << x << "," << y;
  // Onto it, the colour DC's background becomes white and every other colour black.
  for (int i = 0; i < 64; ++i) pixels[i] = i % 3 == 0 ? kBlue : i % 3 == 1 ? kGreen : kCyan;
  ASSERT_TRUE(BitBlt(monoDC, 0, 0, 8, 8, colour.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(GetPixel(monoDC, x, y), (y * 8 + x) % 3 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
  SelectObject(monoDC, previous);
  DeleteDC(monoDC);
  DeleteObject(mono);
}

TEST(MonochromeBitmaps, APatternOfOnePaintsInTheTextAndBackgroundColoursOfTheDCItFills) {
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, kRows);
  HBRUSH brush = CreatePatternBrush(mono);
  ASSERT_NE(brush, nullptr);
  DeleteObject(mono);
  DibCanvas canvas(16, -16, 32);
  ASSERT_TRUE(canvas.valid());
  auto* pixels = static_cast<DWORD*>(canvas.bits);
  HGDIOBJ previous = SelectObject(canvas.dc, brush);
  struct Case {
    COLORREF text, background;
    DWORD black, white;
    int backgroundMode;
  } cases[] = {
      {RGB(255, 0, 0), RGB(0, 255, 0), kRed, kGreen, OPAQUE},
      {RGB(0, 0, 255), RGB(0, 255, 255), kBlue, kCyan, TRANSPARENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.black);
    SetTextColor(canvas.dc, c.text);
    SetBkColor(canvas.dc, c.background);
    SetBkMode(canvas.dc, c.backgroundMode);
    SetBrushOrgEx(canvas.dc, 3, 5, nullptr);
    ASSERT_TRUE(PatBlt(canvas.dc, 0, 0, 16, 16, PATCOPY));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        EXPECT_EQ(pixels[y * 16 + x] & 0xFFFFFF, whiteAt(x + 8 - 3, y + 8 - 5) ? c.white : c.black) << x << "," << y;
  }
  SelectObject(canvas.dc, previous);
  DeleteObject(brush);
}

}  // namespace
