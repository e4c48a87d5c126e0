// A cursor resource made from a picture, laid out as the platform stores one (a group
// directory, and an image that begins with its hot spot), for the layer's resource seam.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "testing/resources.h"
#include "win32.h"

// Pixels 0xAARRGGBB from the top row: opaque (alpha 0xFF) or clear (0). A clear pixel with a
// colour other than black is stored as one that inverts the screen.
struct CursorPicture {
  int32_t width;
  int32_t height;
  int32_t hotX;
  int32_t hotY;
  std::vector<uint32_t> pixels;
};

// 1, 4 and 8 bits keep the picture's colours in the table (1 bit: black and white only);
// 24 bits stores them as they are, 32 bits with alpha as well.
inline std::vector<BYTE> cursorImageBytes(const CursorPicture& picture, int bitCount) {
  std::vector<BYTE> bytes;
  auto put16 = [&](uint32_t value) {
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
  };
  auto put32 = [&](uint32_t value) {
    put16(value & 0xFFFF);
    put16(value >> 16);
  };
  std::vector<uint32_t> table;
  if (bitCount <= 8) {
    table.push_back(0);
    if (bitCount == 1) table.push_back(0xFFFFFF);
    for (uint32_t pixel : picture.pixels) {
      if (std::find(table.begin(), table.end(), pixel & 0xFFFFFF) == table.end()) table.push_back(pixel & 0xFFFFFF);
    }
    table.resize(size_t{1} << bitCount);
  }
  put16(static_cast<uint32_t>(picture.hotX));
  put16(static_cast<uint32_t>(picture.hotY));
  put32(40);
  put32(static_cast<uint32_t>(picture.width));
  put32(static_cast<uint32_t>(picture.height * 2));
  put16(1);
  put16(static_cast<uint32_t>(bitCount));
  for (int i = 0; i < 6; ++i) put32(0);
  for (uint32_t color : table) put32(color);
  const size_t colorRow = (static_cast<size_t>(picture.width) * bitCount + 31) / 32 * 4;
  const size_t maskRow = (static_cast<size_t>(picture.width) + 31) / 32 * 4;
  std::vector<BYTE> colors(colorRow * picture.height), mask(maskRow * picture.height);
  for (int32_t y = 0; y < picture.height; ++y) {
    const size_t row = static_cast<size_t>(picture.height - 1 - y);  // bottom up
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      if ((pixel >> 24) == 0) mask[row * maskRow + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      BYTE* at = &colors[row * colorRow];
      if (bitCount <= 8) {
        const auto index = static_cast<uint32_t>(std::find(table.begin(), table.end(), pixel & 0xFFFFFF) - table.begin());
        const int perByte = 8 / bitCount;
        at[x / perByte] |= static_cast<BYTE>(index << ((perByte - 1 - x % perByte) * bitCount));
      } else {
        for (int channel = 0; channel < bitCount / 8; ++channel) at[x * (bitCount / 8) + channel] = static_cast<BYTE>(pixel >> (8 * channel));
      }
    }
  }
  bytes.insert(bytes.end(), colors.begin(), colors.end());
  bytes.insert(bytes.end(), mask.begin(), mask.end());
  return bytes;
}

// The group `name` with one image, resource number `imageNumber` of RT_CURSOR.
inline void addCursorResource(LPCSTR name, WORD imageNumber, const CursorPicture& picture, int bitCount) {
  const std::vector<BYTE> image = cursorImageBytes(picture, bitCount);
  std::vector<BYTE> group = {0, 0, 2, 0, 1, 0};
  const uint32_t fields[] = {static_cast<uint32_t>(picture.width), static_cast<uint32_t>(picture.height * 2), 1,
                             static_cast<uint32_t>(bitCount)};
  for (uint32_t field : fields) group.insert(group.end(), {static_cast<BYTE>(field), static_cast<BYTE>(field >> 8)});
  const auto size = static_cast<uint32_t>(image.size());
  group.insert(group.end(), {static_cast<BYTE>(size), static_cast<BYTE>(size >> 8), static_cast<BYTE>(size >> 16),
                             static_cast<BYTE>(size >> 24), static_cast<BYTE>(imageNumber),
                             static_cast<BYTE>(imageNumber >> 8)});
  platform::testing::addResource(RT_CURSOR, MAKEINTRESOURCEA(imageNumber), image);
  platform::testing::addResource(RT_GROUP_CURSOR, name, group);
}

// A picture with clear, black, white and coloured parts and an inverting band, its hot spot
// off the middle: what the display must show pixel for pixel.
inline CursorPicture samplePicture(bool coloured) {
  CursorPicture picture{32, 32, 5, 11, std::vector<uint32_t>(32 * 32, 0)};
  for (int32_t y = 2; y < 30; ++y) {
    for (int32_t x = 2; x < 30; ++x) {
      const bool edge = x < 4 || x >= 26 || y < 4 || y >= 28;
      uint32_t inside = (x + y) % 3 == 0 ? 0xFFFFFFFF : 0xFF000000;
      if (coloured) inside = x < 16 ? 0xFFC02040 : 0xFF30A0E0;
      picture.pixels[y * 32 + x] = x > y + 10 ? 0 : edge ? 0xFF000000 : inside;
    }
  }
  for (int32_t x = 8; x < 12; ++x) picture.pixels[20 * 32 + x] = 0x00FFFFFF;  // inverts
  return picture;
}
