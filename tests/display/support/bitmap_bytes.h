// Bitmap files built byte by byte, so that each test states exactly what its file holds.
#pragma once

#include <functional>
#include <vector>

#include "win32.h"

struct BitmapLayout {
  DWORD headerSize = 40;  // larger headers are the 40-byte one followed by zeros
  LONG width = 1;
  LONG height = 1;
  WORD bitCount = 8;
  DWORD clrUsed = 0;
  std::vector<RGBQUAD> colors;  // the colour table as stored
};

// File header, info header, colour table, then zero pixels.
std::vector<BYTE> bitmapFileBytes(const BitmapLayout& layout);
// A 24-bit file whose pixel (x, y), y counted from the top, is colorAt(x, y).
std::vector<BYTE> rgbBitmapFileBytes(int width, int height, const std::function<COLORREF(int x, int y)>& colorAt);

void writeFileBytes(const char* path, const std::vector<BYTE>& bytes);
