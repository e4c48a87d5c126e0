/*
 * Cuts the plane into horizontal bands at every top and bottom edge of the given rectangles. For
 * each band spansOf collects the covered stretches, and bandedRegion turns them into rectangles or
 * lengthens the band above. The input may overlap and come in any order; the rectangles returned
 * do not overlap.
 */
#include "clip_region.h"

#include <algorithm>

#include "rectangles.h"

namespace platform::directdraw {
namespace {

struct Span {
  LONG left, right;
  bool operator==(const Span& other) const { return left == other.left && right == other.right; }
};

// The spans the rectangles cover in the band from `top` to `bottom`, merged where they touch.
std::vector<Span> spansOf(const std::vector<RECT>& rectangles, LONG top, LONG bottom) {
  std::vector<Span> spans;
  for (const RECT& each : rectangles) {
    // No edge lies inside a band, so a rectangle either crosses its full height or misses it.
    if (each.top <= top && each.bottom >= bottom) spans.push_back({each.left, each.right});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  std::vector<Span> merged;
  for (const Span& span : spans) {
    // The maximum matters when one span lies inside another: 0-30 followed by 5-10 must stay 0-30.
    if (!merged.empty() && span.left <= merged.back().right) merged.back().right = std::max(merged.back().right, span.right);
    else merged.push_back(span);
  }
  return merged;
}

}  // namespace

std::vector<RECT> bandedRegion(const std::vector<RECT>& rectangles) {
  std::vector<RECT> given;
  std::vector<LONG> edges;
  for (const RECT& each : rectangles) {
    if (isEmpty(each)) continue;
    given.push_back(each);
    edges.push_back(each.top);
    edges.push_back(each.bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<RECT> region;
  std::vector<Span> above;
  size_t aboveStart = 0;
  // Written as i + 1 because size() - 1 would wrap around when there are no edges.
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    std::vector<Span> spans = spansOf(given, edges[i], edges[i + 1]);
    // The same spans right under the band above: that band grows down instead.
    bool continues = !spans.empty() && spans == above && aboveStart < region.size() &&
                     region.back().bottom == edges[i];
    if (continues) {
      for (size_t j = aboveStart; j < region.size(); ++j) region[j].bottom = edges[i + 1];
      continue;
    }
    // Marks where this band's rectangles begin, so a matching band below can lengthen all of them.
    // {0,0,10,10} over {0,10,10,20} thus ends as {0,0,10,20}.
    aboveStart = region.size();
    for (const Span& span : spans) region.push_back({span.left, edges[i], span.right, edges[i + 1]});
    above = spans;
  }
  return region;
}

RECT boundsOf(const std::vector<RECT>& rectangles) {
  if (rectangles.empty()) return {0, 0, 0, 0};
  // Starting from the first rectangle, not from zeros, keeps the origin out of the bounds.
  RECT bounds = rectangles.front();
  for (const RECT& each : rectangles) {
    bounds = {std::min(bounds.left, each.left), std::min(bounds.top, each.top), std::max(bounds.right, each.right),
              std::max(bounds.bottom, each.bottom)};
  }
  return bounds;
}

}  // namespace platform::directdraw
