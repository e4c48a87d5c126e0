// Reads back the 24-bit BMP files that frame captures write, checking every header field
// that a picture viewer relies on.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Loads a whole BMP into memory, checks its fixed 54 bytes of headers and turns its bottom-up,
// padded rows into one packed array with the top row first. Multi-byte fields and pixels go
// through the same little-endian reader. A failed check leaves the pixels empty, so callers must
// look at the error before asking for a pixel.
struct Bmp24 {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first

  // Coordinates are not checked; they must lie inside the image.
  uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t littleEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
  return value;
}

// Empty `error` on success.
inline Bmp24 readBmp24(const std::string& path, std::string& error) {
  Bmp24 image;
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
    error = path + ": not a BMP file";
    return image;
  }
  int32_t height = static_cast<int32_t>(littleEndian(bytes, 22, 4));
  image.width = static_cast<int32_t>(littleEndian(bytes, 18, 4));
  image.height = height;
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
  const uint32_t rowBytes = (3 * static_cast<uint32_t>(image.width) + 3) & ~3u;
  if (littleEndian(bytes, 2, 4) != bytes.size()) error = "file size field is not the file's size";
  if (littleEndian(bytes, 10, 4) != 54) error = "pixels do not follow the two headers";
  if (littleEndian(bytes, 14, 4) != 40) error = "info header is not BITMAPINFOHEADER";
  if (height <= 0) error = "rows are not stored bottom-up";
  if (littleEndian(bytes, 26, 2) != 1) error = "planes is not 1";
  if (littleEndian(bytes, 28, 2) != 24) error = "not 24 bits per pixel";
  if (littleEndian(bytes, 30, 4) != 0) error = "compressed";
  if (bytes.size() != 54 + rowBytes * static_cast<uint32_t>(height)) error = "pixel data is not rows padded to 4 bytes";
  // The text must be empty on entry, since older text would count as a failure. If several checks
  // fail, the last one is reported.
  if (!error.empty()) return image;
  image.pixels.resize(static_cast<size_t>(image.width) * height);
  for (int32_t y = 0; y < height; ++y) {
    size_t row = 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
    for (int32_t x = 0; x < image.width; ++x) {
      // The bytes are stored blue, green, red, so reading them little-endian gives 0x00RRGGBB.
      image.pixels[static_cast<size_t>(y) * image.width + x] = littleEndian(bytes, row + 3 * x, 3);
    }
  }
  return image;
}
