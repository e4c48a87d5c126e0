// Paints shapes onto an image, in the shape's own coordinates shifted by an origin and then
// scaled (one art unit is `scale` pixels: the same drawing at another size).
#pragma once

#include "image.h"
#include "shapes.h"

struct Style {
  Rgb fill;
  Rgb ink;
  float inkWidth = 0;  // outline around the shape; 0 for none
  Rgb shade{};
  // The side of the shape that faces away from the light: points whose neighbour this far off
  // lies outside the shape get `shade`. Zero for a flat fill.
  Vec shadeOffset{};
};

class Canvas {
 public:
  Canvas(Image& image, Vec origin, float scale = 1) : image_(image), origin_(origin), scale_(scale) {}

  void fill(const Shape& shape, Rgb colour);
  void draw(const Shape& shape, const Style& style);

 private:
  template <typename ColourAt>
  void paint(const Box& bounds, ColourAt colourAt);

  Image& image_;
  Vec origin_;
  float scale_;
};
