// Brushes, pens and shapes on a 32-bit DIB section, read back as pixels. Where the platform
// documents the rasterisation (rectangle edges, a line's end left out, PatBlt's boxes) the
// pixels must match exactly; ellipses and diagonal lines, whose rasterisation is not
// documented, within a pixel of the ideal shape.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dib_canvas.h"
#include "letter_picture.h"
#include "win32.h"

namespace {

constexpr int kWidth = 24, kHeight = 16;
constexpr DWORD kGround = 0x111111, kRed = 0xFF0000, kBlue = 0x0000FF;

// A top-down 32-bit canvas filled with kGround, with a red brush and a blue pen.
class ShapeCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dib.valid());
    clear();
    originalBrush = SelectObject(dib.dc, redBrush);
    originalPen = SelectObject(dib.dc, bluePen);
  }
  void TearDown() override {
    SelectObject(dib.dc, originalBrush);
    SelectObject(dib.dc, originalPen);
    DeleteObject(redBrush);
    DeleteObject(bluePen);
  }
  void clear() {
    for (int i = 0; i < kWidth * kHeight; ++i) pixels()[i] = kGround;
  }
  DWORD* pixels() const { return static_cast<DWORD*>(dib.bits); }
  DWORD at(int x, int y) const { return pixels()[y * kWidth + x] & 0xFFFFFF; }
  // The picture as rows of '.', 'R' (red), 'B' (blue), '?' (anything else).
  std::string picture() const {
    return letterPicture(dib.bits, kWidth, kHeight, {{kGround, '.'}, {kRed, 'R'}, {kBlue, 'B'}});
  }
  // The picture of boxes given as {left, top, right, bottom, letter}, later ones on top.
  struct Painted {
    int left, top, right, bottom;
    char letter;
  };
  static std::string composed(std::initializer_list<Painted> boxes) {
    std::string rows;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        char letter = '.';
        for (const Painted& box : boxes)
          if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) letter = box.letter;
        rows += letter;
      }
      rows += '\n';
    }
    return rows;
  }

  DibCanvas dib{kWidth, -kHeight, 32};
  HBRUSH redBrush = CreateSolidBrush(RGB(255, 0, 0));
  HPEN bluePen = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
  HGDIOBJ originalBrush = nullptr, originalPen = nullptr;
};

TEST_F(ShapeCanvas, RectangleOutlinesInsideItsRightAndBottomEdgesAndFillsWithTheBrush) {
  struct Case {
    const char* name;
    int left, top, right, bottom;
    HGDIOBJ pen, brush;  // null: the canvas's blue pen and red brush
    std::string expected;
  } cases[] = {
      {"pen and brush", 2, 2, 8, 6, nullptr, nullptr, composed({{2, 2, 8, 6, 'B'}, {3, 3, 7, 5, 'R'}})},
      {"corners in either order", 8, 6, 2, 2, nullptr, nullptr, composed({{2, 2, 8, 6, 'B'}, {3, 3, 7, 5, 'R'}})},
      {"null pen: a pixel smaller", 2, 2, 8, 6, GetStockObject(NULL_PEN), nullptr, composed({{2, 2, 7, 5, 'R'}})},
      {"null brush: the outline only", 2, 2, 8, 6, nullptr, GetStockObject(NULL_BRUSH),
       composed({{2, 2, 8, 6, 'B'}, {3, 3, 7, 5, '.'}})},
      {"two pixels: all outline", 2, 2, 4, 4, nullptr, nullptr, composed({{2, 2, 4, 4, 'B'}})},
      {"one pixel: nothing", 2, 2, 3, 3, nullptr, nullptr, composed({})},
      {"no width: nothing", 2, 2, 2, 6, nullptr, nullptr, composed({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    if (c.pen) SelectObject(dib.dc, c.pen);
    if (c.brush) SelectObject(dib.dc, c.brush);
    EXPECT_TRUE(Rectangle(dib.dc, c.left, c.top, c.right, c.bottom));
    EXPECT_EQ(picture(), c.expected);
    SelectObject(dib.dc, bluePen);
    SelectObject(dib.dc, redBrush);
  }
}

// A wide pen is centred on the outline (PS_SOLID) or kept inside the shape (PS_INSIDEFRAME);
// how its corners are rounded is not documented, so the outer corner pixels are not compared.
TEST_F(ShapeCanvas, WidePensLieAcrossTheOutlineOrInsideTheFrame) {
  struct Case {
    const char* name;
    int style, width;
    std::string expected;
  } cases[] = {
      {"width 3", PS_SOLID, 3, composed({{1, 1, 13, 11, 'B'}, {4, 4, 10, 8, 'R'}})},
      {"width 2", PS_SOLID, 2, composed({{1, 1, 12, 10, 'B'}, {3, 3, 10, 8, 'R'}})},
      {"inside frame 3", PS_INSIDEFRAME, 3, composed({{2, 2, 12, 10, 'B'}, {5, 5, 9, 7, 'R'}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear();
    HPEN pen = CreatePen(c.style, c.width, RGB(0, 0, 255));
    SelectObject(dib.dc, pen);
    EXPECT_TRUE(Rectangle(dib.dc, 2, 2, 12, 10));
    std::string got = picture();
    for (size_t i = 0; i < got.size(); ++i) {
      int x = static_cast<int>(i % (kWidth + 1)), y = static_cast<int>(i / (kWidth + 1));
      bool outerCorner = (got[i] != c.expected[i]) && c.expected[i] == 'B' && got[i] == '.' &&
                         (x == 1 || x == 2 || x == 11 || x == 12) && (y == 1 || y == 2 || y == 9 || y == 10);
      if (!outerCorner) { EXPECT_EQ(got[i], c.expected[i]) << "at " << x << "," << y << "\n" << got; }
    }
    SelectObject(dib.dc, bluePen);
    DeleteObject(pen);
  }
}

TEST_F(ShapeCanvas, FillRectUsesTheGivenBrushNotTheSelectedOne) {
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  RECT rect = {2, 2, 8, 6};
  EXPECT_TRUE(FillRect(dib.dc, &rect, blue));
  EXPECT_EQ(picture(), composed({{2, 2, 8, 6, 'B'}}));
  // A hollow brush paints nothing; a system colour + 1 is a brush of that colour.
  RECT other = {10, 2, 14, 6};
  EXPECT_TRUE(FillRect(dib.dc, &other, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
  EXPECT_EQ(at(11, 3), kGround);
  EXPECT_TRUE(FillRect(dib.dc, &other, reinterpret_cast<HBRUSH>(COLOR_WINDOWTEXT + 1)));
  EXPECT_EQ(at(11, 3), RGB(0, 0, 0));
  EXPECT_EQ(at(10, 2), GetSysColor(COLOR_WINDOWTEXT));
  DeleteObject(blue);
}

TEST_F(ShapeCanvas, PatBltPaintsItsBoxWithTheBrushOrFromTheDestination) {
  struct Case {
    DWORD rop;
    DWORD expected;  // at a pixel inside, 24 bits
  } cases[] = {
      {PATCOPY, kRed}, {PATINVERT, kRed ^ kGround}, {DSTINVERT, ~kGround & 0xFFFFFF}, {BLACKNESS, 0}, {WHITENESS, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rop);
    clear();
    EXPECT_TRUE(PatBlt(dib.dc, 3, 2, 4, 3, c.rop));
    EXPECT_EQ(at(3, 2), c.expected);
    EXPECT_EQ(at(6, 4), c.expected);
    EXPECT_EQ(at(7, 4), kGround);
    EXPECT_EQ(at(6, 5), kGround);
    EXPECT_EQ(at(2, 2), kGround);
  }
  // Negative extents run back from (x, y), which stays inside: 8 - 4 covers 5 to 8.
  clear();
  EXPECT_TRUE(PatBlt(dib.dc, 8, 6, -4, -3, PATCOPY));
  EXPECT_EQ(picture(), composed({{5, 4, 9, 7, 'R'}}));
  // A hollow brush is no pattern.
  SelectObject(dib.dc, GetStockObject(NULL_BRUSH));
  EXPECT_TRUE(PatBlt(dib.dc, 0, 0, 4, 4, PATCOPY));
  EXPECT_EQ(at(1, 1), kGround);
}

TEST_F(ShapeCanvas, LinesStopShortOfTheirEndWhichBecomesTheCurrentPosition) {
  POINT previous = {-1, -1};
  EXPECT_TRUE(MoveToEx(dib.dc, 1, 1, &previous));
  EXPECT_EQ(previous.x, 0);
  EXPECT_EQ(previous.y, 0);
  EXPECT_TRUE(LineTo(dib.dc, 10, 1));
  EXPECT_TRUE(LineTo(dib.dc, 10, 8));
  POINT position = {};
  EXPECT_TRUE(GetCurrentPositionEx(dib.dc, &position));
  EXPECT_EQ(position.x, 10);
  EXPECT_EQ(position.y, 8);
  EXPECT_EQ(picture(), composed({{1, 1, 10, 2, 'B'}, {10, 1, 11, 8, 'B'}}));
  // A diagonal: a pixel a step along the longer axis, each within half a pixel of the line.
  clear();
  MoveToEx(dib.dc, 2, 2, nullptr);
  LineTo(dib.dc, 20, 9);
  int drawn = 0;
  for (int x = 0; x < kWidth; ++x) {
    for (int y = 0; y < kHeight; ++y) {
      if (at(x, y) != kBlue) continue;
      ++drawn;
      double ideal = 2 + (x - 2) * 7.0 / 18.0;
      EXPECT_LE(std::fabs(y - ideal), 0.5 + 1e-9) << x << "," << y;
      EXPECT_TRUE(x >= 2 && x < 20) << x;
    }
  }
  EXPECT_EQ(drawn, 18);
  EXPECT_EQ(at(2, 2), kBlue);
  EXPECT_EQ(at(20, 9), kGround);
}

// Within a pixel: every pixel well inside the ellipse is painted, none well outside it is,
// and the outline is the pen's.
TEST_F(ShapeCanvas, EllipseFillsItsBoxWithinAPixelAndOutlinesInThePen) {
  struct Case {
    int left, top, right, bottom;
  } cases[] = {{1, 1, 21, 13}, {1, 1, 9, 9}, {3, 2, 8, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right - c.left);
    clear();
    EXPECT_TRUE(Ellipse(dib.dc, c.left, c.top, c.right, c.bottom));
    double centreX = (c.left + c.right) / 2.0, centreY = (c.top + c.bottom) / 2.0;
    double radiusX = (c.right - c.left) / 2.0, radiusY = (c.bottom - c.top) / 2.0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The distance of the pixel's centre from the outline, in pixels, roughly.
        double dx = (x + 0.5 - centreX) / radiusX, dy = (y + 0.5 - centreY) / radiusY;
        double scale = std::sqrt(dx * dx + dy * dy);
        double fromEdge = (1 - scale) * std::min(radiusX, radiusY);
        if (fromEdge > 2.0) { EXPECT_EQ(at(x, y), kRed) << x << "," << y; }
        if (fromEdge < -1.0) { EXPECT_EQ(at(x, y), kGround) << x << "," << y; }
        if (fromEdge > 1.0 && fromEdge <= 2.0) { EXPECT_NE(at(x, y), kGround) << x << "," << y; }
      }
    }
    // The outline's extremes touch the box's edges, inside them.
    int middleX = (c.left + c.right) / 2, middleY = (c.top + c.bottom) / 2;
    EXPECT_EQ(at(middleX, c.top), kBlue);
    EXPECT_EQ(at(middleX, c.bottom - 1), kBlue);
    EXPECT_EQ(at(c.left, middleY), kBlue);
    EXPECT_EQ(at(c.right - 1, middleY), kBlue);
    EXPECT_EQ(at(c.right, middleY), kGround);
    EXPECT_EQ(at(middleX, c.bottom), kGround);
  }
}

TEST_F(ShapeCanvas, DCBrushAndPenTakeTheColoursSetOnTheDC) {
  SelectObject(dib.dc, GetStockObject(DC_BRUSH));
  SelectObject(dib.dc, GetStockObject(DC_PEN));
  EXPECT_EQ(SetDCBrushColor(dib.dc, RGB(255, 0, 0)), RGB(255, 255, 255));
  EXPECT_EQ(SetDCPenColor(dib.dc, RGB(0, 0, 255)), RGB(0, 0, 0));
  Rectangle(dib.dc, 2, 2, 8, 6);
  EXPECT_EQ(picture(), composed({{2, 2, 8, 6, 'B'}, {3, 3, 7, 5, 'R'}}));
}

}  // namespace
