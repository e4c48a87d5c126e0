// Where text lands: TextOutA's alignment to its reference point, and DrawTextA's lines in a
// rectangle. Fonts differ between platforms, so positions are checked against the extents and
// metrics the same device context reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dib_canvas.h"
#include "win32.h"

namespace {

constexpr int kWidth = 200, kHeight = 100;
constexpr DWORD kGround = 0x000000;

class TextCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dib.valid());
    SetBkMode(dib.dc, TRANSPARENT);
    SetTextColor(dib.dc, RGB(255, 255, 255));
    ASSERT_TRUE(GetTextMetricsA(dib.dc, &metrics));
  }
  void clear() {
    for (int i = 0; i < kWidth * kHeight; ++i) static_cast<DWORD*>(dib.bits)[i] = kGround;
  }
  // The box around every pixel drawn; empty when none was.
  RECT inked() const {
    RECT box = {kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if ((static_cast<DWORD*>(dib.bits)[y * kWidth + x] & 0xFFFFFF) == kGround) continue;
        box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
               std::max<LONG>(box.bottom, y + 1)};
      }
    }
    return box;
  }
  SIZE extentOf(const char* text) {
    SIZE size = {};
    GetTextExtentPoint32A(dib.dc, text, static_cast<int>(std::string(text).size()), &size);
    return size;
  }
  // The ink lies inside the cells from (left, top), extent wide and a cell high.
  void expectInkInCells(LONG left, LONG top, const SIZE& extent) {
    RECT ink = inked();
    ASSERT_LT(ink.left, ink.right) << "nothing drawn";
    EXPECT_GE(ink.left, left - 1);
    EXPECT_LE(ink.right, left + extent.cx + 1);
    EXPECT_GE(ink.top, top);
    EXPECT_LE(ink.bottom, top + metrics.tmHeight);
    // Most of the cell width is used: the text is where it was put, not merely inside.
    EXPECT_GE(ink.right - ink.left, extent.cx / 2);
  }

  DibCanvas dib{kWidth, -kHeight, 32};
  TEXTMETRICA metrics = {};
};

TEST_F(TextCanvas, TextOutAlignsItsReferencePointAsSetTextAlignSays) {
  EXPECT_EQ(GetTextAlign(dib.dc), static_cast<UINT>(TA_LEFT | TA_TOP));
  SIZE extent = extentOf("Hello");
  struct Case {
    UINT align;
    LONG left, top;  // where the cells of text put at (100, 50) begin
  } cases[] = {
      {TA_LEFT | TA_TOP, 100, 50},
      {TA_RIGHT | TA_TOP, 100 - extent.cx, 50},
      {TA_CENTER | TA_TOP, 100 - extent.cx / 2, 50},
      {TA_LEFT | TA_BOTTOM, 100, 50 - metrics.tmHeight},
      {TA_LEFT | TA_BASELINE, 100, 50 - metrics.tmAscent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    clear();
    SetTextAlign(dib.dc, c.align);
    EXPECT_TRUE(TextOutA(dib.dc, 100, 50, "Hello", 5));
    expectInkInCells(c.left, c.top, extent);
  }
  EXPECT_EQ(SetTextAlign(dib.dc, TA_LEFT), static_cast<UINT>(TA_LEFT | TA_BASELINE));
}

TEST_F(TextCanvas, TextOutFromTheCurrentPositionMovesItPastTheText) {
  SetTextAlign(dib.dc, TA_UPDATECP);
  MoveToEx(dib.dc, 10, 20, nullptr);
  clear();
  EXPECT_TRUE(TextOutA(dib.dc, 150, 70, "Hi", 2));
  SIZE extent = extentOf("Hi");
  expectInkInCells(10, 20, extent);
  POINT position = {};
  GetCurrentPositionEx(dib.dc, &position);
  EXPECT_EQ(position.x, 10 + extent.cx);
  EXPECT_EQ(position.y, 20);
}

TEST_F(TextCanvas, DrawTextMeasuresAndPlacesLinesInTheRectangle) {
  SIZE hello = extentOf("Hello"), world = extentOf("world!");
  RECT measured = {10, 20, 200, 100};
  EXPECT_EQ(DrawTextA(dib.dc, "Hello\nworld!", -1, &measured, DT_CALCRECT), 2 * metrics.tmHeight);
  EXPECT_EQ(measured.left, 10);
  EXPECT_EQ(measured.top, 20);
  EXPECT_EQ(measured.right, 10 + std::max(hello.cx, world.cx));
  EXPECT_EQ(measured.bottom, 20 + 2 * metrics.tmHeight);
  // Only the count's characters count.
  RECT part = {10, 20, 200, 100};
  DrawTextA(dib.dc, "Hello", 3, &part, DT_CALCRECT);
  EXPECT_EQ(part.right, 10 + extentOf("Hel").cx);

  struct Case {
    UINT format;
    LONG left, top;
    int answer;
  } cases[] = {
      {DT_LEFT, 10, 20, metrics.tmHeight},
      {DT_RIGHT, 190 - hello.cx, 20, metrics.tmHeight},
      {DT_CENTER, 10 + (180 - hello.cx) / 2, 20, metrics.tmHeight},
      {DT_SINGLELINE | DT_VCENTER, 10, 20 + (60 - metrics.tmHeight) / 2, (60 + metrics.tmHeight) / 2},
      {DT_SINGLELINE | DT_BOTTOM, 10, 80 - metrics.tmHeight, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    clear();
    RECT rect = {10, 20, 190, 80};
    EXPECT_EQ(DrawTextA(dib.dc, "Hello", -1, &rect, c.format), c.answer);
    expectInkInCells(c.left, c.top, hello);
  }
}

TEST_F(TextCanvas, DrawTextBreaksBetweenWordsAndClipsToTheRectangle) {
  // A word fits on a line with the spaces after it, and they count in its width.
  LONG firstLine = extentOf("one two ").cx;
  struct Case {
    LONG width;
    int lines;
    LONG widest;
  } cases[] = {{firstLine, 3, firstLine}, {firstLine - 1, 4, extentOf("three ").cx}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    RECT measured = {10, 0, 10 + c.width, 100};
    EXPECT_EQ(DrawTextA(dib.dc, "one two three four", -1, &measured, DT_CALCRECT | DT_WORDBREAK),
              c.lines * metrics.tmHeight);
    EXPECT_EQ(measured.right, 10 + c.widest);
  }
  // Clipped: nothing beyond the rectangle's edges.
  clear();
  RECT clip = {20, 10, 40, 10 + metrics.tmHeight / 2};
  DrawTextA(dib.dc, "Hello, world", -1, &clip, DT_LEFT);
  RECT ink = inked();
  ASSERT_LT(ink.left, ink.right);
  EXPECT_GE(ink.left, clip.left);
  EXPECT_LE(ink.right, clip.right);
  EXPECT_LE(ink.bottom, clip.bottom);
  // An ampersand marks a mnemonic and is not drawn unless DT_NOPREFIX says so.
  RECT plain = {0, 0, 200, 100}, prefixed = {0, 0, 200, 100}, kept = {0, 0, 200, 100};
  DrawTextA(dib.dc, "File", -1, &plain, DT_CALCRECT);
  DrawTextA(dib.dc, "&File", -1, &prefixed, DT_CALCRECT);
  DrawTextA(dib.dc, "&File", -1, &kept, DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(prefixed.right, plain.right);
  EXPECT_GT(kept.right, plain.right);
}

}  // namespace
