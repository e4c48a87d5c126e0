// Writes small 24-bit and 8-bit .bmp files for tests, each pixel given by a function of its
// position.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "win32.h"

// Bottom-up rows of `bitCount` bits; `put` stores pixel (x, y) at the given place in its row.
inline bool writeBmp(const std::string& path, int width, int height, int bitCount, const std::vector<RGBQUAD>& colors,
                     const std::function<void(uint8_t* row, int x, int y)>& put) {
  // Rounds the row's bits up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, (120 + 31) /
  // 32 = 4 units, 16 bytes.
  const int stride = (width * bitCount + 31) / 32 * 4;
  const DWORD tableBytes = static_cast<DWORD>(colors.size() * sizeof(RGBQUAD));
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;  // "BM"
  // Pixels follow both headers and the table: 14 + 40 + 16 = 70 for four colours.
  file.bfOffBits = sizeof file + sizeof info + tableBytes;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = static_cast<WORD>(bitCount);
  info.biCompression = BI_RGB;
  // Zero for 24-bit files. At 8 bits a zero would mean a full table of 256 entries, so the real
  // count must be given for a shorter one.
  info.biClrUsed = static_cast<DWORD>(colors.size());
  std::vector<uint8_t> rows(static_cast<size_t>(stride) * height);
  // Row y from the top is stored at height - 1 - y, so in a 30-row picture y = 0 goes last.
  // Padding bytes keep the zeros the vector starts with.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) put(&rows[static_cast<size_t>(height - 1 - y) * stride], x, y);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(reinterpret_cast<const char*>(colors.data()), tableBytes);
  out.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size()));
  // A stream that failed to open stays failed through the writes, so one check at the end is
  // enough.
  return static_cast<bool>(out);
}

inline bool writeBmp24(const std::string& path, int width, int height, const std::function<COLORREF(int, int)>& pixel) {
  // 24-bit pixels are stored blue, green, red. Capturing by reference is fine because writeBmp
  // calls the function only before it returns.
  return writeBmp(path, width, height, 24, {}, [&](uint8_t* row, int x, int y) {
    COLORREF color = pixel(x, y);
    row[3 * x] = GetBValue(color);
    row[3 * x + 1] = GetGValue(color);
    row[3 * x + 2] = GetRValue(color);
  });
}

// Indices are stored unchecked, so the caller keeps them below colors.size().
inline bool writeBmp8(const std::string& path, int width, int height, const std::vector<RGBQUAD>& colors,
                      const std::function<uint8_t(int, int)>& index) {
  return writeBmp(path, width, height, 8, colors, [&](uint8_t* row, int x, int y) { row[x] = index(x, y); });
}
