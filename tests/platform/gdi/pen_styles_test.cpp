// Dashed and dotted one-pixel pens on a 32-bit DIB section, read back as pixels. The platform
// documents the styles (dashes; dots; dash and dot; dash and two dots) and that the gaps take
// the background colour, or stay as they were where the background is transparent; the
// lengths of the runs are not documented, so each style is checked by the shape of its runs
// (long dashes, short dots, even gaps), not by their lengths. Wine, as the layer, starts a
// style's runs afresh at each LineTo and carries them on round a rectangle's corners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dib_canvas.h"
#include "letter_picture.h"
#include "win32.h"

namespace {

constexpr int kWidth = 80, kHeight = 40;
constexpr DWORD kGround = 0x111111, kRed = 0xFF0000, kGreen = 0x00FF00;

struct Style {
  const char* name;
  int style;
  // The runs of one period: 'L' a dash, 's' a dot, 'g' a gap.
  std::string runs;
} const kStyles[] = {
    {"dash", PS_DASH, "Lg"},
    {"dot", PS_DOT, "sg"},
    {"dash dot", PS_DASHDOT, "Lgsg"},
    {"dash dot dot", PS_DASHDOTDOT, "Lgsgsg"},
};

struct Run {
  char letter;
  int length;
};

std::vector<Run> runsOf(const std::string& letters) {
  std::vector<Run> runs;
  for (char letter : letters) {
    if (!runs.empty() && runs.back().letter == letter) ++runs.back().length;
    else runs.push_back({letter, 1});
  }
  return runs;
}

// A line's letters ('R' pen, 'G' gap) follow a style: its runs in order from a dash at the
// start, each kind of run always as long (the last may be cut short), dashes longer than dots,
// and a dot as long as its gap.
void expectStyle(const std::string& letters, const Style& style) {
  std::vector<Run> runs = runsOf(letters);
  ASSERT_GE(runs.size(), style.runs.size() + 1) << letters;
  int lengthOf[128] = {};
  for (size_t i = 0; i < runs.size(); ++i) {
    char kind = style.runs[i % style.runs.size()];
    EXPECT_EQ(runs[i].letter, kind == 'g' ? 'G' : 'R') << "run " << i << " of " << letters;
    bool last = i + 1 == runs.size();
    if (lengthOf[static_cast<int>(kind)] == 0) lengthOf[static_cast<int>(kind)] = runs[i].length;
    else if (!last) { EXPECT_EQ(runs[i].length, lengthOf[static_cast<int>(kind)]) << "run " << i << " of " << letters; }
  }
  if (lengthOf['L'] && lengthOf['s']) { EXPECT_GT(lengthOf['L'], 2 * lengthOf['s']) << letters; }
  if (style.runs == "sg") { EXPECT_EQ(lengthOf['s'], lengthOf['g']) << letters; }
  if (style.runs == "Lg") { EXPECT_GT(lengthOf['L'], lengthOf['g']) << letters; }
}

class PenCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dib.valid());
    SetBkColor(dib.dc, RGB(0, 255, 0));
    originalBrush = SelectObject(dib.dc, GetStockObject(NULL_BRUSH));
    clear();
  }
  void TearDown() override {
    SelectObject(dib.dc, originalBrush);
    SelectObject(dib.dc, GetStockObject(BLACK_PEN));
  }
  void clear() {
    for (int i = 0; i < kWidth * kHeight; ++i) static_cast<DWORD*>(dib.bits)[i] = kGround;
  }
  char letterAt(int x, int y) const {
    DWORD pixel = static_cast<const DWORD*>(dib.bits)[y * kWidth + x] & 0xFFFFFF;
    return pixel == kGround ? '.' : pixel == kRed ? 'R' : pixel == kGreen ? 'G' : '?';
  }
  std::string picture() const {
    return letterPicture(dib.bits, kWidth, kHeight, {{kGround, '.'}, {kRed, 'R'}, {kGreen, 'G'}});
  }
  // Pixels `from` to `to` (outside) of row `y`.
  std::string row(int y, int from, int to) const {
    return picture().substr(static_cast<size_t>(y) * (kWidth + 1) + from, to - from);
  }

  DibCanvas dib{kWidth, -kHeight, 32};
  HGDIOBJ originalBrush = nullptr;
};

TEST_F(PenCanvas, ALineRunsThroughItsStyleFromItsStartAndAfreshAtEachLine) {
  for (const Style& style : kStyles) {
    for (int width : {0, 1}) {
      SCOPED_TRACE(std::string(style.name) + (width ? " 1 wide" : " cosmetic"));
      HPEN pen = CreatePen(style.style, width, RGB(255, 0, 0));
      SelectObject(dib.dc, pen);
      clear();
      MoveToEx(dib.dc, 0, 1, nullptr);
      EXPECT_TRUE(LineTo(dib.dc, 79, 1));
      std::string line = row(1, 0, 80);
      EXPECT_EQ(line.back(), '.');
      line.pop_back();
      expectStyle(line, style);
      // Leftwards the runs start at the line's own start.
      MoveToEx(dib.dc, 79, 3, nullptr);
      LineTo(dib.dc, 0, 3);
      std::string leftwards = row(3, 1, 80);
      EXPECT_EQ(std::string(leftwards.rbegin(), leftwards.rend()), line);
      // Two lines, one after the other: the second starts its runs again.
      MoveToEx(dib.dc, 0, 5, nullptr);
      LineTo(dib.dc, 29, 5);
      LineTo(dib.dc, 79, 5);
      EXPECT_EQ(row(5, 0, 29), line.substr(0, 29));
      EXPECT_EQ(row(5, 29, 79), line.substr(0, 50));
      // Along a slope the runs are counted in steps along its longer side.
      MoveToEx(dib.dc, 0, 10, nullptr);
      LineTo(dib.dc, 79, 39);
      std::string steps;
      for (int x = 0; x < 79; ++x) {
        char letter = '.';
        for (int y = 10; y < kHeight; ++y)
          if (letterAt(x, y) != '.') letter = letterAt(x, y);
        steps += letter;
      }
      EXPECT_EQ(steps, line);
      // A transparent background leaves the gaps.
      SetBkMode(dib.dc, TRANSPARENT);
      MoveToEx(dib.dc, 0, 7, nullptr);
      LineTo(dib.dc, 79, 7);
      std::string withoutGaps = line;
      for (char& letter : withoutGaps)
        if (letter == 'G') letter = '.';
      EXPECT_EQ(row(7, 0, 79), withoutGaps);
      SetBkMode(dib.dc, OPAQUE);
      SelectObject(dib.dc, GetStockObject(BLACK_PEN));
      DeleteObject(pen);
    }
  }
}

// A dashed outline lies on the solid one's pixels, each in the pen's or the background's colour.
TEST_F(PenCanvas, RectanglesAndEllipsesOutlineInTheirStyleWhereASolidPenWould) {
  HPEN solid = CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
  for (const Style& style : kStyles) {
    SCOPED_TRACE(style.name);
    HPEN pen = CreatePen(style.style, 0, RGB(255, 0, 0));
    for (bool ellipse : {false, true}) {
      SCOPED_TRACE(ellipse ? "ellipse" : "rectangle");
      auto draw = [&](HPEN with) {
        clear();
        SelectObject(dib.dc, with);
        EXPECT_TRUE(ellipse ? Ellipse(dib.dc, 3, 2, 70, 38) : Rectangle(dib.dc, 3, 2, 70, 38));
        return picture();
      };
      std::string outline = draw(solid), dashed = draw(pen);
      std::string covered = dashed;
      for (char& letter : covered)
        if (letter == 'G') letter = 'R';
      EXPECT_EQ(covered, outline);
      EXPECT_NE(dashed.find('G'), std::string::npos);
      SetBkMode(dib.dc, TRANSPARENT);
      std::string withoutGaps = dashed;
      for (char& letter : withoutGaps)
        if (letter == 'G') letter = '.';
      EXPECT_EQ(draw(pen), withoutGaps);
      SetBkMode(dib.dc, OPAQUE);
      if (ellipse) continue;
      // From the top right corner round to the left, down, right and up, the runs go on across
      // the corners as along one line.
      draw(pen);
      std::string around;
      for (int x = 69; x > 3; --x) around += letterAt(x, 2);
      for (int y = 2; y < 37; ++y) around += letterAt(3, y);
      for (int x = 3; x < 69; ++x) around += letterAt(x, 37);
      for (int y = 37; y > 2; --y) around += letterAt(69, y);
      expectStyle(around, style);
    }
    SelectObject(dib.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  DeleteObject(solid);
}

}  // namespace
