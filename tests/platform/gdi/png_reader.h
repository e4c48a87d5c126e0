// Reference pictures of the BMP suite are PNG files: read one as 8-bit RGB rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, 3 bytes a pixel
};

// False when the file cannot be read as a PNG.
bool readPng(const std::string& path, RgbPicture& picture);
