// 24-bit pictures as the headless display captures them and as the game's art is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  bool operator==(const Rgb& other) const { return red == other.red && green == other.green && blue == other.blue; }
  bool operator!=(const Rgb& other) const { return !(*this == other); }
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // top-down rows
  Rgb at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads an uncompressed 24-bit BMP (bottom-up or top-down); an empty image on any fault.
Image readBmp24(const std::string& path);
