/*
 * Gathers changed rectangles into a list of at most capacity entries that together cover
 * everything added. Merges that cover no extra pixels are made at once; costlier ones wait until
 * the list is full.
 */
#include "changed_areas.h"

#include <algorithm>

namespace platform {
namespace {

// Widened before multiplying, so a large area does not overflow 32 bits.
int64_t areaOf(const RECT& area) {
  return static_cast<int64_t>(area.right - area.left) * (area.bottom - area.top);
}

RECT around(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// What merging the two costs: the pixels the merged rectangle covers that neither did.
int64_t mergeCost(const RECT& a, const RECT& b) {
  const RECT overlap{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                     std::min(a.bottom, b.bottom)};
  const int64_t shared = overlap.left < overlap.right && overlap.top < overlap.bottom ? areaOf(overlap) : 0;
  return areaOf(around(a, b)) - (areaOf(a) + areaOf(b) - shared);
}

}  // namespace

void ChangedAreas::add(const RECT& area) {
  if (area.left >= area.right || area.top >= area.bottom) return;
  RECT merged = area;
  // A merged rectangle may now reach others: merge until nothing is free to take.
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < count; ++i) {
      // Squares 0-10 and 10-20 across, both 10 high, cost 200 - 200 = 0 and merge; with the second
      // at 15-25 the cost is 250 - 200 = 50 and they stay apart.
      if (mergeCost(areas[i], merged) > 0) continue;
      merged = around(areas[i], merged);
      remove(i);
      grew = true;
      break;
    }
  }
  // Taking out the cheapest partner frees the slot the write below needs.
  while (count == capacity) {
    int cheapest = 0;
    for (int i = 1; i < count; ++i) {
      if (mergeCost(areas[i], merged) < mergeCost(areas[cheapest], merged)) cheapest = i;
    }
    merged = around(areas[cheapest], merged);
    remove(cheapest);
  }
  areas[count++] = merged;
}

RECT ChangedAreas::bounds() const {
  if (count == 0) return {0, 0, 0, 0};
  RECT all = areas[0];
  for (int i = 1; i < count; ++i) all = around(all, areas[i]);
  return all;
}

}  // namespace platform
