// The pixels of a top-down 32-bit DIB section as rows of letters, one letter per colour of a
// legend and '?' for any other, so that a test compares a whole picture at once.
#pragma once

#include <initializer_list>
#include <string>

#include "win32.h"

struct Letter {
  DWORD color;  // 0xRRGGBB, as the section stores it
  char letter;
};

inline std::string letterPicture(const void* bits, int width, int height, std::initializer_list<Letter> legend) {
  std::string rows;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      DWORD pixel = static_cast<const DWORD*>(bits)[y * width + x] & 0xFFFFFF;
      char letter = '?';
      for (const Letter& each : legend)
        if (each.color == pixel) letter = each.letter;
      rows += letter;
    }
    rows += '\n';
  }
  return rows;
}
