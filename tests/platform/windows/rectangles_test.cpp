// Rectangle arithmetic: right and bottom edges lie outside, a rectangle without area is empty
// and counts as nothing in intersections and unions, and null pointers fail.
#include <gtest/gtest.h>

#include "win32.h"

namespace {

// Keeps the edges as given, without sorting them, so that inverted rectangles can be built too.
RECT rect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

// Compares edge by edge instead of calling EqualRect, which is itself under test here, and so
// reports which edge differs.
void expectRect(const RECT& got, const RECT& expected) {
  EXPECT_EQ(got.left, expected.left);
  EXPECT_EQ(got.top, expected.top);
  EXPECT_EQ(got.right, expected.right);
  EXPECT_EQ(got.bottom, expected.bottom);
}

TEST(Rectangles, IntersectionsAndUnionsIgnoreEmptyRectangles) {
  struct Case {
    const char* name;
    RECT a, b;
    BOOL intersects;
    RECT intersection;
    BOOL unites;
    // The expected result of UnionRect; union itself is a reserved word.
    RECT onion;
  } cases[] = {
      {"overlapping", rect(0, 0, 10, 10), rect(5, 5, 20, 20), TRUE, rect(5, 5, 10, 10), TRUE, rect(0, 0, 20, 20)},
      {"apart", rect(0, 0, 10, 10), rect(20, 20, 30, 30), FALSE, rect(0, 0, 0, 0), TRUE, rect(0, 0, 30, 30)},
      {"touching edges", rect(0, 0, 10, 10), rect(10, 0, 20, 10), FALSE, rect(0, 0, 0, 0), TRUE, rect(0, 0, 20, 10)},
      {"one empty", rect(0, 0, 10, 10), rect(5, 5, 5, 9), FALSE, rect(0, 0, 0, 0), TRUE, rect(0, 0, 10, 10)},
      {"one inverted", rect(10, 10, 0, 0), rect(5, 5, 20, 20), FALSE, rect(0, 0, 0, 0), TRUE, rect(5, 5, 20, 20)},
      {"both empty", rect(3, 3, 3, 3), rect(5, 5, 5, 9), FALSE, rect(0, 0, 0, 0), FALSE, rect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Filled with a value no case expects, so a call that leaves the output untouched is noticed.
    // Even when the answer is FALSE, the output must become all zeros. For touching edges, the
    // overlap would run from x = 10 to x = 10, which has no width and so counts as none.
    RECT out = rect(-1, -1, -1, -1);
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
    expectRect(out, c.intersection);
    out = rect(-1, -1, -1, -1);
    EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.unites);
    expectRect(out, c.onion);
  }
}

TEST(Rectangles, PointsOnTheRightOrBottomEdgeAreOutside) {
  RECT box = rect(0, 0, 10, 10);
  struct Case {
    // For a box from 0 to 10, coordinate 9 is the last one inside and 10 is already out, on either
    // axis.
    POINT point;
    BOOL inside;
  } cases[] = {{{0, 0}, TRUE}, {{9, 9}, TRUE}, {{10, 5}, FALSE}, {{5, 10}, FALSE}, {{-1, 5}, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(PtInRect(&box, c.point), c.inside) << c.point.x << "," << c.point.y;
  // No point can be inside crossed edges: 5 is not at or beyond the left edge 10.
  RECT inverted = rect(10, 10, 0, 0);
  EXPECT_FALSE(PtInRect(&inverted, POINT{5, 5}));
}

TEST(Rectangles, EmptinessEqualityAndMoves) {
  RECT empty = rect(1, 1, 1, 1), otherEmpty = rect(2, 2, 2, 2), inverted = rect(10, 10, 0, 0);
  EXPECT_TRUE(IsRectEmpty(&empty));
  EXPECT_TRUE(IsRectEmpty(&inverted));
  // Equality compares the edges, not the area, so two empty rectangles at different places are
  // unequal.
  EXPECT_FALSE(EqualRect(&empty, &otherEmpty));
  RECT box;
  EXPECT_TRUE(SetRect(&box, 0, 0, 10, 10));
  RECT copy;
  EXPECT_TRUE(CopyRect(&copy, &box));
  EXPECT_TRUE(EqualRect(&copy, &box));
  // Shrinking past nothing leaves the edges crossed.
  EXPECT_TRUE(InflateRect(&box, -6, 2));
  // A negative amount moves the sides inwards: left 0 + 6 = 6 and right 10 - 6 = 4, while top and
  // bottom move out by 2 to -2 and 12.
  expectRect(box, rect(6, -2, 4, 12));
  EXPECT_TRUE(OffsetRect(&box, 3, -1));
  // Moving adds 3 to both x edges and -1 to both y edges; the crossed edges stay crossed, with the
  // width still -2.
  expectRect(box, rect(9, -3, 7, 11));
  EXPECT_TRUE(SetRectEmpty(&box));
  expectRect(box, rect(0, 0, 0, 0));
}

TEST(Rectangles, NullPointersFail) {
  RECT box = rect(0, 0, 10, 10), out;
  // The one call here that answers TRUE: a null rectangle counts as empty. The others report
  // failure.
  EXPECT_TRUE(IsRectEmpty(nullptr));
  EXPECT_FALSE(EqualRect(nullptr, &box));
  EXPECT_FALSE(CopyRect(nullptr, &box));
  EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
  EXPECT_FALSE(InflateRect(nullptr, 1, 1));
  EXPECT_FALSE(IntersectRect(&out, nullptr, &box));
  EXPECT_FALSE(SetRectEmpty(nullptr));
  EXPECT_FALSE(PtInRect(nullptr, POINT{1, 1}));
}

}  // namespace
