/*
 * Reads the whole file into memory, checks the header against the bytes present, then copies the
 * padded blue-green-red rows into a top-down Image.
 */
#include "bmp_image.h"

#include <cstring>
#include <fstream>

namespace {

// Goes from the last byte to the first, so the first ends up lowest: 0x20 0x03 gives 0x0320, 800.
// The caller makes sure that at + size is within bytes.
uint32_t readLittleEndian(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

}  // namespace

Image readBmp24(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(file.tellg()));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
  uint32_t dataOffset = readLittleEndian(bytes, 10, 4);
  int32_t width = static_cast<int32_t>(readLittleEndian(bytes, 18, 4));
  int32_t height = static_cast<int32_t>(readLittleEndian(bytes, 22, 4));
  uint32_t bitCount = readLittleEndian(bytes, 28, 2);
  uint32_t compression = readLittleEndian(bytes, 30, 4);
  if (bitCount != 24 || compression != 0 || width <= 0 || height == 0) return {};
  bool bottomUp = height > 0;
  int rows = bottomUp ? height : -height;
  // Rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of colour and a stride of
  // 16.
  size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  if (dataOffset + stride * rows > bytes.size()) return {};

  Image image;
  image.width = width;
  image.height = rows;
  image.pixels.resize(static_cast<size_t>(width) * rows);
  for (int y = 0; y < rows; ++y) {
    // A positive height means the last row is stored first, so output row 0 comes from stored row
    // rows - 1.
    const uint8_t* row = &bytes[dataOffset + stride * (bottomUp ? rows - 1 - y : y)];
    Rgb* out = &image.pixels[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) out[x] = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
  }
  return image;
}
