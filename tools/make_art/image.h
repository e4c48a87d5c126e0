// A picture in 8-bit RGB, rows top-down, and the colours it is painted with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const Rgb& other) const { return red == other.red && green == other.green && blue == other.blue; }
  bool operator!=(const Rgb& other) const { return !(*this == other); }
};

// Transparent in every sheet and in the portrait.
constexpr Rgb keyGreen{0, 255, 0};

// The colour a 16-bit 5-6-5 display keeps of an 8-bit colour (GDI truncates).
uint16_t to565(Rgb colour);

Rgb mix(Rgb from, Rgb to, float amount);
Rgb darker(Rgb colour, float amount);

class Image {
 public:
  Image(int width, int height, Rgb background);

  int width() const { return width_; }
  int height() const { return height_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }

  // Copies `part` with its top-left corner at (x, y); pixels outside this image are dropped.
  void paste(const Image& part, int x, int y);
  // Each pixel becomes a factor x factor block, so any nearest or averaging shrink gives it back.
  Image enlarged(int factor) const;

 private:
  std::size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};
