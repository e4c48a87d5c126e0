// Hatched and pattern brushes on a 32-bit DIB section, read back as pixels. What the platform
// documents is compared exactly: a brush's cells repeat every 8 pixels (a pattern's every
// bitmap width) from the DC's brush origin, whatever shape they fill; a hatch is drawn in the
// brush's colour over the background colour, which a transparent background leaves out. Where
// inside its 8 x 8 cell a hatch's line lies is not documented: that is compared up to a shift.
#include <gtest/gtest.h>

#include <string>

#include "dib_canvas.h"
#include "letter_picture.h"
#include "win32.h"

namespace {

constexpr int kWidth = 32, kHeight = 16;
constexpr DWORD kGround = 0x111111, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class BrushCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dib.valid());
    SetBkColor(dib.dc, RGB(0, 255, 0));
    clear();
  }
  void clear() {
    for (int i = 0; i < kWidth * kHeight; ++i) static_cast<DWORD*>(dib.bits)[i] = kGround;
  }
  DWORD at(int x, int y) const { return static_cast<DWORD*>(dib.bits)[y * kWidth + x] & 0xFFFFFF; }
  std::string picture() const {
    return letterPicture(dib.bits, kWidth, kHeight, {{kGround, '.'}, {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}});
  }
  // The whole canvas painted with `brush` by PatBlt.
  std::string patterned(HBRUSH brush) {
    clear();
    HGDIOBJ previous = SelectObject(dib.dc, brush);
    EXPECT_TRUE(PatBlt(dib.dc, 0, 0, kWidth, kHeight, PATCOPY));
    SelectObject(dib.dc, previous);
    return picture();
  }

  DibCanvas dib{kWidth, -kHeight, 32};
};

char letterAt(const std::string& picture, int x, int y) { return picture[static_cast<size_t>(y) * (kWidth + 1) + x]; }

// `picture` moved right and down by (dx, dy), its cells wrapping round every `period` pixels.
std::string shifted(const std::string& picture, int dx, int dy, int period) {
  std::string moved = picture;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      moved[static_cast<size_t>(y) * (kWidth + 1) + x] =
          letterAt(picture, ((x - dx) % period + period) % period, ((y - dy) % period + period) % period);
  return moved;
}

// The canvas tiled with an 8 x 8 figure given as eight rows of '#' (line) and '.' (gap).
std::string tiledFigure(const char* const figure[8], char line, char gap) {
  std::string rows;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) rows += figure[y % 8][x % 8] == '#' ? line : gap;
    rows += '\n';
  }
  return rows;
}

TEST_F(BrushCanvas, HatchesRepeatTheirFigureFromTheBrushOriginInTheBrushAndBackgroundColours) {
  struct Case {
    const char* name;
    int hatch;
    const char* figure[8];
  } cases[] = {
      {"horizontal", HS_HORIZONTAL,
       {"########", "........", "........", "........", "........", "........", "........", "........"}},
      {"vertical", HS_VERTICAL,
       {"#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#......."}},
      {"falling diagonal", HS_FDIAGONAL,
       {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
      {"rising diagonal", HS_BDIAGONAL,
       {".......#", "......#.", ".....#..", "....#...", "...#....", "..#.....", ".#......", "#......."}},
      {"cross", HS_CROSS,
       {"########", "#.......", "#.......", "#.......", "#.......", "#.......", "#.......", "#......."}},
      {"diagonal cross", HS_DIAGCROSS,
       {"#......#", ".#....#.", "..#..#..", "...##...", "...##...", "..#..#..", ".#....#.", "#......#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HBRUSH brush = CreateHatchBrush(c.hatch, RGB(255, 0, 0));
    ASSERT_NE(brush, nullptr);
    std::string got = patterned(brush);
    // The figure, somewhere in its cell.
    std::string figure = tiledFigure(c.figure, 'R', 'G');
    bool found = false;
    for (int dy = 0; dy < 8 && !found; ++dy)
      for (int dx = 0; dx < 8 && !found; ++dx) found = got == shifted(figure, dx, dy, 8);
    EXPECT_TRUE(found) << got;
    // A brush origin moves every cell by as much.
    EXPECT_TRUE(SetBrushOrgEx(dib.dc, 3, 1, nullptr));
    EXPECT_EQ(patterned(brush), shifted(got, 3, 1, 8));
    POINT previous = {};
    EXPECT_TRUE(SetBrushOrgEx(dib.dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, 1);
    // A transparent background leaves the gaps as they were.
    SetBkMode(dib.dc, TRANSPARENT);
    std::string lines = got;
    for (char& letter : lines)
      if (letter == 'G') letter = '.';
    EXPECT_EQ(patterned(brush), lines);
    SetBkMode(dib.dc, OPAQUE);
    EXPECT_TRUE(DeleteObject(brush));
  }
}

// FillRect, Rectangle's inside and PatBlt's inversion lay the cells where PatBlt does: from the
// DC's origin, not from the shape's corner.
TEST_F(BrushCanvas, EveryFillLaysTheCellsFromTheDCsOriginNotTheShapes) {
  HBRUSH brush = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
  std::string whole = patterned(brush);
  auto insideOnly = [&](int left, int top, int right, int bottom) {
    std::string rows = whole;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (x < left || x >= right || y < top || y >= bottom) rows[static_cast<size_t>(y) * (kWidth + 1) + x] = '.';
    return rows;
  };
  clear();
  RECT rect = {3, 2, 21, 13};
  EXPECT_TRUE(FillRect(dib.dc, &rect, brush));
  EXPECT_EQ(picture(), insideOnly(3, 2, 21, 13));
  clear();
  HGDIOBJ previousBrush = SelectObject(dib.dc, brush);
  HGDIOBJ previousPen = SelectObject(dib.dc, GetStockObject(NULL_PEN));
  EXPECT_TRUE(Rectangle(dib.dc, 5, 1, 27, 15));
  EXPECT_EQ(picture(), insideOnly(5, 1, 26, 14));
  // Inverting XORs both the lines and the gaps into the destination.
  clear();
  EXPECT_TRUE(PatBlt(dib.dc, 0, 0, kWidth, kHeight, PATINVERT));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      ASSERT_EQ(at(x, y), (letterAt(whole, x, y) == 'R' ? kRed : kGreen) ^ kGround) << x << "," << y;
  SelectObject(dib.dc, previousPen);
  SelectObject(dib.dc, previousBrush);
  DeleteObject(brush);
}

TEST_F(BrushCanvas, APatternBrushTilesACopyOfItsBitmapFromTheBrushOrigin) {
  DibCanvas tile(8, -8, 32);
  ASSERT_TRUE(tile.valid());
  auto* cells = static_cast<DWORD*>(tile.bits);
  const DWORD colors[] = {kRed, kGreen, kBlue};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cells[y * 8 + x] = colors[(x + 2 * y + (x > 5 ? 1 : 0)) % 3];
  HBRUSH brush = CreatePatternBrush(tile.bitmap);
  ASSERT_NE(brush, nullptr);
  // The bitmap may change or go: the brush keeps what it was made from.
  std::string expected;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      DWORD cell = cells[(y % 8) * 8 + x % 8];
      expected += cell == kRed ? 'R' : cell == kGreen ? 'G' : 'B';
    }
    expected += '\n';
  }
  for (int i = 0; i < 64; ++i) cells[i] = kGround;
  // Colours of a pattern are its own: the background mode does not touch them.
  SetBkMode(dib.dc, TRANSPARENT);
  EXPECT_EQ(patterned(brush), expected);
  EXPECT_TRUE(SetBrushOrgEx(dib.dc, 5, 6, nullptr));
  EXPECT_EQ(patterned(brush), shifted(expected, 5, 6, 8));
  SetBrushOrgEx(dib.dc, 0, 0, nullptr);
  SetBkMode(dib.dc, OPAQUE);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(BrushRecords, EachWayOfMakingABrushDescribesItsStyle) {
  DibCanvas tile(8, 8, 32);
  ASSERT_TRUE(tile.valid());
  LOGBRUSH hatched = {BS_HATCHED, RGB(1, 2, 3), HS_DIAGCROSS}, solid = {BS_SOLID, RGB(4, 5, 6), 77},
           pattern = {BS_PATTERN, RGB(7, 8, 9), reinterpret_cast<ULONG_PTR>(tile.bitmap)};
  struct Case {
    const char* name;
    HBRUSH brush;
    LOGBRUSH described;
  } cases[] = {
      {"CreateHatchBrush", CreateHatchBrush(HS_FDIAGONAL, RGB(1, 2, 3)), {BS_HATCHED, RGB(1, 2, 3), HS_FDIAGONAL}},
      {"indirect hatched", CreateBrushIndirect(&hatched), {BS_HATCHED, RGB(1, 2, 3), HS_DIAGCROSS}},
      {"indirect solid", CreateBrushIndirect(&solid), {BS_SOLID, RGB(4, 5, 6), 0}},
      {"CreatePatternBrush", CreatePatternBrush(tile.bitmap), {BS_PATTERN, 0, pattern.lbHatch}},
      {"indirect pattern", CreateBrushIndirect(&pattern), {BS_PATTERN, 0, pattern.lbHatch}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.brush, nullptr);
    EXPECT_EQ(GetObjectType(c.brush), static_cast<DWORD>(OBJ_BRUSH));
    LOGBRUSH described = {};
    EXPECT_EQ(GetObjectA(c.brush, sizeof described, &described), static_cast<int>(sizeof described));
    EXPECT_EQ(described.lbStyle, c.described.lbStyle);
    EXPECT_EQ(described.lbColor, c.described.lbColor);
    EXPECT_EQ(described.lbHatch, c.described.lbHatch);
    EXPECT_TRUE(DeleteObject(c.brush));
  }
  LOGBRUSH hollow = {BS_NULL, RGB(1, 2, 3), 0};
  EXPECT_EQ(CreateBrushIndirect(&hollow), GetStockObject(NULL_BRUSH));
  EXPECT_EQ(CreatePatternBrush(nullptr), nullptr);
}

}  // namespace
