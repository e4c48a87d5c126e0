/*
 * Turns shapes into pixels by taking the shape's distance at pixel centres, where zero or less
 * means inside. Both public methods hand paint a colour rule, and paint overwrites a pixel when
 * the rule returns true, without blending, so later shapes cover earlier ones.
 */
#include "canvas.h"

#include <cmath>

template <typename ColourAt>
void Canvas::paint(const Box& bounds, ColourAt colourAt) {
  // A pixel of slack on each side allows for rounding, and the limits keep shapes that hang over
  // the image's edge from writing outside it.
  int left = std::max(0, static_cast<int>(std::floor((bounds.left + origin_.x) * scale_)) - 1);
  int top = std::max(0, static_cast<int>(std::floor((bounds.top + origin_.y) * scale_)) - 1);
  int right = std::min(image_.width() - 1, static_cast<int>(std::ceil((bounds.right + origin_.x) * scale_)) + 1);
  int bottom = std::min(image_.height() - 1, static_cast<int>(std::ceil((bounds.bottom + origin_.y) * scale_)) + 1);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // Sampled at the pixel's centre.
      Vec p{(x + 0.5f) / scale_ - origin_.x, (y + 0.5f) / scale_ - origin_.y};
      Rgb colour;
      if (colourAt(p, colour)) image_.set(x, y, colour);
    }
}

void Canvas::fill(const Shape& shape, Rgb colour) {
  paint(shape.bounds, [&](Vec p, Rgb& out) {
    out = colour;
    return shape.distance(p) <= 0;
  });
}

void Canvas::draw(const Shape& shape, const Style& style) {
  Box b = shape.bounds;
  float w = style.inkWidth;
  bool shaded = style.shadeOffset.x != 0 || style.shadeOffset.y != 0;
  // The ink lies outside the shape, so the bounds grow by its width or the outline would be cut
  // off.
  paint({b.left - w, b.top - w, b.right + w, b.bottom + w}, [&](Vec p, Rgb& out) {
    float d = shape.distance(p);
    if (d <= 0) {
      out = shaded && shape.distance(p + style.shadeOffset) > 0 ? style.shade : style.fill;
      return true;
    }
    out = style.ink;
    return d <= w;
  });
}
