/*
 * Describes shapes as signed distance functions, negative inside and positive outside, each with a
 * box around it. The basic shapes compute their distance directly; the combining functions capture
 * copies of their operands' functions and derive a new box, so a result does not depend on the
 * shapes it was made from. Rounding and growing both subtract a constant from the distance.
 */
#include "shapes.h"

#include <utility>

namespace {

Box boxAround(Vec centre, float radius) {
  return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

Box joined(Box a, Box b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Box overlap(Box a, Box b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

float polygonDistance(const std::vector<Vec>& v, Vec p) {
  float nearest = dot(p - v[0], p - v[0]);
  float sign = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    Vec edge = v[j] - v[i];
    Vec towards = p - v[i];
    Vec gap = towards - edge * std::clamp(dot(towards, edge) / dot(edge, edge), 0.0f, 1.0f);
    nearest = std::min(nearest, dot(gap, gap));
    // A sideways ray from p flips the sign at each edge it crosses, so an odd count leaves it
    // negative, inside. Taking >= at one end and < at the other counts a shared corner once.
    bool above = p.y >= v[i].y, below = p.y < v[j].y, left = edge.x * towards.y > edge.y * towards.x;
    if ((above && below && left) || (!above && !below && !left)) sign = -sign;
  }
  return sign * std::sqrt(nearest);
}

}  // namespace

Shape circle(Vec centre, float radius) {
  return {[=](Vec p) { return length(p - centre) - radius; }, boxAround(centre, radius)};
}

Shape ellipse(Vec centre, Vec radii, float angle) {
  // First-order distance estimate: exact enough for outlines a pixel or two wide.
  auto distance = [=](Vec p) {
    Vec local = rotated(p - centre, -angle);
    Vec scaled{local.x / radii.x, local.y / radii.y};
    float k = length(scaled);
    // At the centre the gradient is zero, and the division below would be 0 / 0.
    if (k == 0) return -std::min(radii.x, radii.y);
    Vec gradient{local.x / (radii.x * radii.x), local.y / (radii.y * radii.y)};
    return k * (k - 1) / length(gradient);
  };
  return {distance, boxAround(centre, std::max(radii.x, radii.y))};
}

Shape limb(Vec start, float startRadius, Vec end, float endRadius) {
  Vec axis = end - start;
  float h = dot(axis, axis);
  float difference = startRadius - endRadius;
  // One end circle holds the other here, so the larger is the whole shape; past this test the
  // square root below has a positive argument.
  if (h <= difference * difference) {
    return startRadius > endRadius ? circle(start, startRadius) : circle(end, endRadius);
  }
  Vec side{std::sqrt(h - difference * difference), difference};
  auto distance = [=](Vec p) {
    Vec local = p - start;
    Vec q{std::abs(dot(local, Vec{axis.y, -axis.x})) / h, dot(local, axis) / h};
    // k tells which part is nearest: below 0 the start circle, above side.x the end circle, in
    // between the slanted side.
    float k = cross(side, q);
    if (k < 0) return std::sqrt(h * dot(q, q)) - startRadius;
    if (k > side.x) return std::sqrt(h * (dot(q, q) + 1 - 2 * q.y)) - endRadius;
    return dot(side, q) - startRadius;
  };
  return {distance, joined(boxAround(start, startRadius), boxAround(end, endRadius))};
}

Shape polygon(std::vector<Vec> corners, float rounding) {
  Box bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (Vec c : corners) bounds = joined(bounds, {c.x, c.y, c.x, c.y});
  bounds = {bounds.left - rounding, bounds.top - rounding, bounds.right + rounding, bounds.bottom + rounding};
  return {[corners = std::move(corners), rounding](Vec p) { return polygonDistance(corners, p) - rounding; }, bounds};
}

Shape rectangle(Vec topLeft, Vec bottomRight, float rounding) {
  // The corners move inwards by the rounding that polygon adds back, so the outer edges stay put:
  // 0 to 80 with rounding 10 uses corners at 10 and 70.
  Vec r{rounding, rounding};
  Vec a = topLeft + r, b = bottomRight - r;
  return polygon({a, {b.x, a.y}, b, {a.x, b.y}}, rounding);
}

Shape unite(Shape a, Shape b) {
  return {[a = a.distance, b = b.distance](Vec p) { return std::min(a(p), b(p)); }, joined(a.bounds, b.bounds)};
}

Shape intersect(Shape a, Shape b) {
  return {[a = a.distance, b = b.distance](Vec p) { return std::max(a(p), b(p)); }, overlap(a.bounds, b.bounds)};
}

Shape subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside; a's box still holds because subtracting only removes.
  return {[a = a.distance, b = b.distance](Vec p) { return std::max(a(p), -b(p)); }, a.bounds};
}

Shape grown(Shape shape, float by) {
  Box b = shape.bounds;
  return {[d = shape.distance, by](Vec p) { return d(p) - by; },
          {b.left - by, b.top - by, b.right + by, b.bottom + by}};
}
