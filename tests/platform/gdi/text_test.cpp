// Text: device context colours and modes, fonts by height, extents, and TextOutA's pixels:
// the text lands at (x, y) inside its measured extent, in the text colour on the background.
#include <gtest/gtest.h>

#include <cstring>

#include "dib_canvas.h"
#include "win32.h"
#include "wine.h"

namespace {

// The three colours differ from one another, so a pixel's colour alone tells whether it is
// untouched, background or text.
const COLORREF kFill = RGB(10, 20, 30);
const COLORREF kBackground = RGB(255, 255, 0);
const COLORREF kText = RGB(0, 0, 255);

// Monochrome glyphs, so that every text pixel carries exactly the text colour.
HFONT sansFont(int height) {
  // A positive height asks for the cell, a negative one for the character without its internal
  // leading. The caller deletes the font, after selecting it out of any DC.
  return CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
}

// Writes the bitmap's memory as one run, which works because 32-bit rows have no padding. The
// width and height must be those the bitmap was made with.
void fillAll(const DibCanvas& dib, int width, int height) {
  // A DIB pixel has blue in its low byte while a COLORREF has red there, so 10, 20, 30 is written
  // 0x0A, 0x14, 0x1E from the high byte down.
  for (int i = 0; i < width * height; ++i) static_cast<DWORD*>(dib.bits)[i] = 0x000A141E;  // kFill
}

TEST(DeviceContextText, StartsOpaqueBlackOnWhiteAndSettersReturnThePrevious) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(SetBkColor(dc, kBackground), RGB(255, 255, 255));
  // The second call's answer proves that the first one took effect.
  EXPECT_EQ(SetBkColor(dc, kFill), kBackground);
  EXPECT_EQ(SetTextColor(dc, kText), RGB(0, 0, 0));
  EXPECT_EQ(SetTextColor(dc, kFill), kText);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  DeleteDC(dc);
}

TEST(TextExtent, ScreenDCMeasuresInItsDefaultFont) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  SIZE word = {}, sentence = {}, empty = {};
  ASSERT_TRUE(GetTextExtentPoint32A(screen, "Hello", 5, &word));
  ASSERT_TRUE(GetTextExtentPoint32A(screen, "Hello, world", 12, &sentence));
  ASSERT_TRUE(GetTextExtentPoint32A(screen, "", 0, &empty));
  EXPECT_GT(word.cx, 0);
  EXPECT_GT(sentence.cx, word.cx);
  // The height comes from the font and not from the characters, so both texts agree.
  EXPECT_EQ(word.cy, sentence.cy);
  // An empty text has no extent at all.
  EXPECT_EQ(empty.cx, 0);
  EXPECT_EQ(empty.cy, 0);
  // The system font's cell is 16 pixels high.
  TEXTMETRICA metrics = {};
  ASSERT_TRUE(GetTextMetricsA(screen, &metrics));
  EXPECT_EQ(metrics.tmHeight, 16);
  EXPECT_EQ(word.cy, metrics.tmHeight);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

TEST(Fonts, PositiveHeightIsTheCellNegativeTheCharacter) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (int height : {12, 16, 24, 40}) {
    SCOPED_TRACE(height);
    for (int sign : {1, -1}) {
      HFONT font = sansFont(sign * height);
      ASSERT_NE(font, nullptr);
      HGDIOBJ previous = SelectObject(dc, font);
      ASSERT_NE(previous, nullptr);
      TEXTMETRICA metrics = {};
      ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
      // This holds for either sign, as the cell is made up of the parts above and below the
      // baseline.
      EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
      // Skipped on Wine: its font mapper makes some sizes of its substitute faces a pixel short.
      if (sign > 0 && !runningOnWine()) {
        EXPECT_EQ(metrics.tmHeight, height);
      } else if (!runningOnWine()) {
        // Internal leading is the part of the cell above the character height. A request of -24
        // must leave 24 once it is taken off, so the cell itself may be taller.
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, height);
      }
      SIZE extent = {};
      ASSERT_TRUE(GetTextExtentPoint32A(dc, "Quorrel", 7, &extent));
      EXPECT_EQ(extent.cy, metrics.tmHeight);
      // The font must leave the DC before it is deleted. The returned handle also confirms that it
      // was the one selected while measuring.
      EXPECT_EQ(SelectObject(dc, previous), static_cast<HGDIOBJ>(font));
      EXPECT_TRUE(DeleteObject(font));
    }
  }
  DeleteDC(dc);
}

TEST(Fonts, LargerFontsMeasureWider) {
  HDC dc = CreateCompatibleDC(nullptr);
  LONG previousWidth = 0;
  // Negative heights growing in size, each compared with the width before it. The start value of 0
  // makes the first comparison require some width at all.
  for (int height : {-10, -20, -40}) {
    HFONT font = sansFont(height);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent = {};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Quorrel", 7, &extent));
    EXPECT_GT(extent.cx, previousWidth) << height;
    previousWidth = extent.cx;
    SelectObject(dc, previous);
    DeleteObject(font);
  }
  DeleteDC(dc);
}

TEST(Fonts, CreateFontIndirectKeepsTheLogicalFont) {
  LOGFONTA logical = {};
  logical.lfHeight = -18;
  logical.lfWeight = FW_BOLD;
  std::strcpy(logical.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&logical);
  ASSERT_NE(font, nullptr);
  LOGFONTA back = {};
  ASSERT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof back));
  // The height comes back with its sign, as it was asked for, not turned into the cell height of
  // the face that was chosen.
  EXPECT_EQ(back.lfHeight, -18);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_STREQ(back.lfFaceName, "Arial");
  EXPECT_TRUE(DeleteObject(font));
}

struct Drawn {
  // Together these add up to the part of the extent that lies on the bitmap.
  int text = 0, background = 0, other = 0;  // pixels inside the extent
  int changedOutside = 0;
};

// Draws the text once on a fresh bitmap and sorts its pixels by colour and place. The extent is
// handed back through the reference, measured in the font used for drawing. A null font keeps the
// DC's default.
Drawn drawAndCount(int bkMode, HFONT font, int x, int y, const char* text, SIZE& extent) {
  const int width = 200, height = 60;
  DibCanvas dib(width, -height, 32);
  EXPECT_TRUE(dib.valid());
  fillAll(dib, width, height);
  HGDIOBJ previous = font != nullptr ? SelectObject(dib.dc, font) : nullptr;
  SetBkColor(dib.dc, kBackground);
  SetTextColor(dib.dc, kText);
  SetBkMode(dib.dc, bkMode);
  int length = static_cast<int>(std::strlen(text));
  EXPECT_TRUE(GetTextExtentPoint32A(dib.dc, text, length, &extent));
  EXPECT_TRUE(TextOutA(dib.dc, x, y, text, length));
  Drawn drawn;
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      COLORREF pixel = GetPixel(dib.dc, px, py);
      // The right and bottom edges are exclusive: text at x = 20 with an extent 70 wide owns
      // columns 20 to 89.
      bool inside = px >= x && px < x + extent.cx && py >= y && py < y + extent.cy;
      if (!inside) drawn.changedOutside += pixel != kFill;
      else if (pixel == kText) ++drawn.text;
      else if (pixel == kBackground) ++drawn.background;
      else ++drawn.other;
    }
  }
  // The bitmap's DC lets go of the font here, so that the caller can delete it.
  if (font != nullptr) SelectObject(dib.dc, previous);
  return drawn;
}

TEST(TextOut, OpaqueTextFillsItsExtentWithTextOnBackground) {
  HFONT font = sansFont(-20);
  SIZE extent = {};
  Drawn drawn = drawAndCount(OPAQUE, font, 20, 10, "Quorrel", extent);
  EXPECT_GT(extent.cx, 40);
  EXPECT_EQ(drawn.changedOutside, 0);
  // With glyphs that are not smoothed, an opaque cell holds the text and background colours and
  // nothing between them.
  EXPECT_EQ(drawn.other, 0);
  EXPECT_GT(drawn.text, 40);
  EXPECT_GT(drawn.background, drawn.text);
  DeleteObject(font);
}

TEST(TextOut, TransparentTextLeavesTheBackgroundAlone) {
  HFONT font = sansFont(-20);
  SIZE extent = {};
  Drawn drawn = drawAndCount(TRANSPARENT, font, 20, 10, "Quorrel", extent);
  EXPECT_EQ(drawn.changedOutside, 0);
  // Pixels between the strokes keep kFill and are counted as other, so that count is not checked
  // here.
  EXPECT_EQ(drawn.background, 0);
  EXPECT_GT(drawn.text, 40);
  DeleteObject(font);
}

TEST(TextOut, DefaultFontDrawsInsideItsExtent) {
  SIZE extent = {};
  Drawn drawn = drawAndCount(OPAQUE, nullptr, 5, 30, "Hello", extent);
  EXPECT_EQ(extent.cy, 16);
  EXPECT_EQ(drawn.changedOutside, 0);
  EXPECT_GT(drawn.text, 10);
}

TEST(TextOut, TextPartlyOutsideTheBitmapIsClipped) {
  HFONT font = sansFont(-20);
  SIZE extent = {};
  // At (170, 50) on a 200 by 60 bitmap, 30 columns and 10 rows remain, less than the text's width.
  // The visible corner must still be drawn, and the cut-off part must not reappear elsewhere, such
  // as on the next row.
  Drawn drawn = drawAndCount(OPAQUE, font, 170, 50, "Quorrel", extent);
  EXPECT_EQ(drawn.changedOutside, 0);
  EXPECT_GT(drawn.background, 0);
  DeleteObject(font);
}

}  // namespace
