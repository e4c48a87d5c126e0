/*
 * Blends colours, reduces them to 5-6-5 form, and copies or magnifies whole images pixel by pixel.
 */
#include "image.h"

#include <algorithm>

uint16_t to565(Rgb colour) {
  return static_cast<uint16_t>((colour.red >> 3) << 11 | (colour.green >> 2) << 5 | colour.blue >> 3);
}

Rgb mix(Rgb from, Rgb to, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  // Adding 0.5 before the cast rounds to the nearest value, since the blend is never negative: 52
  // to 226 at 0.25 gives 96, not 95.
  auto channel = [amount](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * amount + 0.5f); };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

Rgb darker(Rgb colour, float amount) {
  // Shadows lean towards violet, which suits the dusk light of the scene.
  return mix(colour, Rgb{40, 24, 64}, amount);
}

Image::Image(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

// Key-green pixels are copied like the others, so a part's background replaces what lay beneath.
void Image::paste(const Image& part, int x, int y) {
  for (int row = 0; row < part.height(); ++row)
    for (int column = 0; column < part.width(); ++column)
      if (contains(x + column, y + row)) set(x + column, y + row, part.at(column, row));
}

Image Image::enlarged(int factor) const {
  Image large(width_ * factor, height_ * factor, Rgb{});
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x) large.set(x, y, at(x / factor, y / factor));
  return large;
}
