// Icons (.ico) and cursors (.cur): palette images with an AND mask, as resource compilers
// take them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image.h"

struct IndexedImage {
  int width = 0;
  int height = 0;
  int bitCount = 0;               // 1, 4 or 8
  std::vector<Rgb> palette;       // 2^bitCount entries
  std::vector<uint8_t> indices;   // rows top-down
  std::vector<bool> transparent;  // the AND mask: the screen shows through
};

// `image` with its key-green pixels transparent and its other colours as the palette; none when
// it holds more colours than `bitCount` bits can index.
std::optional<IndexedImage> toIndexed(const Image& image, int bitCount);

bool writeIcon(const std::string& path, const std::vector<IndexedImage>& images);
bool writeCursor(const std::string& path, const IndexedImage& image, int hotspotX, int hotspotY);
