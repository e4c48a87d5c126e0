// Shapes as signed distances (negative inside), so one shape gives its fill, its outline and its
// shaded side. Hard edges only: a pixel is inside or not, never blended into the key colour.
#pragma once

#include <functional>
#include <vector>

#include "geometry.h"

struct Box {
  float left;
  float top;
  float right;
  float bottom;
};

struct Shape {
  std::function<float(Vec)> distance;
  Box bounds;  // holds every point with distance <= 0
};

Shape circle(Vec centre, float radius);
Shape ellipse(Vec centre, Vec radii, float angle = 0);
// A capsule whose radius runs from `startRadius` to `endRadius`: limbs, ribbons, strokes.
Shape limb(Vec start, float startRadius, Vec end, float endRadius);
Shape polygon(std::vector<Vec> corners, float rounding = 0);
Shape rectangle(Vec topLeft, Vec bottomRight, float rounding = 0);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape grown(Shape shape, float by);
