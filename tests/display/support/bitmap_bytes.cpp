/*
 * Builds BMP files in memory. Each public builder works out the pixel bytes and passes them with a
 * BitmapLayout to one assembler, which lays down file header, info header, colour table and pixels
 * in that order and derives the offsets from the layout. The resulting vector can then be put on
 * disk as it stands.
 */
#include "bitmap_bytes.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// BMP rows fill whole 32-bit units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3 units, so
// 12 bytes.
DWORD rowBytes(LONG width, WORD bitCount) { return (static_cast<DWORD>(width) * bitCount + 31) / 32 * 4; }

// A size above the record's leaves a zero tail; a smaller one cuts the record short.
template <typename Record>
void append(std::vector<BYTE>& bytes, const Record& record, size_t size = sizeof(Record)) {
  const size_t at = bytes.size();
  bytes.resize(at + size, 0);
  std::memcpy(bytes.data() + at, &record, std::min(size, sizeof(Record)));
}

std::vector<BYTE> fileWith(const BitmapLayout& layout, const std::vector<BYTE>& pixels) {
  BITMAPINFOHEADER info = {};
  info.biSize = layout.headerSize;
  info.biWidth = layout.width;
  info.biHeight = layout.height;
  info.biPlanes = 1;
  info.biBitCount = layout.bitCount;
  info.biCompression = BI_RGB;
  // Stored as given, not derived from the colour table, so the two can disagree.
  info.biClrUsed = layout.clrUsed;
  const DWORD tableBytes = static_cast<DWORD>(layout.colors.size() * sizeof(RGBQUAD));

  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;  // "BM"
  // With a 40-byte header and two colours: 14 + 40 + 8 = 62.
  file.bfOffBits = static_cast<DWORD>(sizeof(file)) + layout.headerSize + tableBytes;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());

  std::vector<BYTE> bytes;
  append(bytes, file);
  append(bytes, info, layout.headerSize);
  for (const RGBQUAD& color : layout.colors) append(bytes, color);
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return bytes;
}

}  // namespace

std::vector<BYTE> bitmapFileBytes(const BitmapLayout& layout) {
  return fileWith(layout, std::vector<BYTE>(rowBytes(layout.width, layout.bitCount) * layout.height, 0));
}

std::vector<BYTE> rgbBitmapFileBytes(int width, int height, const std::function<COLORREF(int x, int y)>& colorAt) {
  BitmapLayout layout;
  layout.width = width;
  layout.height = height;
  layout.bitCount = 24;
  const DWORD pitch = rowBytes(width, 24);
  std::vector<BYTE> pixels(pitch * height, 0);
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    BYTE* row = pixels.data() + (height - 1 - y) * pitch;
    for (int x = 0; x < width; ++x) {
      const COLORREF color = colorAt(x, y);
      // 24-bit pixels are stored blue first.
      row[3 * x] = GetBValue(color);
      row[3 * x + 1] = GetGValue(color);
      row[3 * x + 2] = GetRValue(color);
    }
  }
  return fileWith(layout, pixels);
}

void writeFileBytes(const char* path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
