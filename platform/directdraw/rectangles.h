// Rectangles as the surfaces and blits test them: right and bottom exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

#include "win32.h"

namespace platform::directdraw {

inline RECT wholeRect(int32_t width, int32_t height) { return {0, 0, width, height}; }

inline bool isEmpty(const RECT& area) { return area.left >= area.right || area.top >= area.bottom; }

// Not empty, and inside a width x height surface.
inline bool liesWithin(const RECT& area, int32_t width, int32_t height) {
  return !isEmpty(area) && area.left >= 0 && area.top >= 0 && area.right <= width && area.bottom <= height;
}

inline bool isWhole(const RECT& area, int32_t width, int32_t height) {
  return area.left == 0 && area.top == 0 && area.right == width && area.bottom == height;
}

// Empty as {0, 0, 0, 0} where the two do not meet.
inline RECT intersection(const RECT& a, const RECT& b) {
  RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (isEmpty(both)) return {0, 0, 0, 0};
  return both;
}

// Across and down in 64 bits: a rectangle may reach from LONG's least value to its largest.
inline int64_t widthOf(const RECT& area) { return int64_t{area.right} - area.left; }
inline int64_t heightOf(const RECT& area) { return int64_t{area.bottom} - area.top; }

// No wider or taller than a LONG counts: what the blits' 32-bit coordinates can scale.
inline bool countable(const RECT& area) { return widthOf(area) <= INT32_MAX && heightOf(area) <= INT32_MAX; }

inline bool sameSize(const RECT& a, const RECT& b) {
  return widthOf(a) == widthOf(b) && heightOf(a) == heightOf(b);
}

// `window`'s client area in screen coordinates.
inline bool clientAreaOnScreen(HWND window, RECT& area) {
  if (!GetClientRect(window, &area)) return false;
  POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
  ClientToScreen(window, &corners[0]);
  ClientToScreen(window, &corners[1]);
  area = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

}  // namespace platform::directdraw
