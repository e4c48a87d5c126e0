// Reads the BMP format in all the variants one meets: 1, 4, 8, 16, 24 and 32 bits, bottom-up
// and top-down, BI_RGB, BI_BITFIELDS, BI_RLE4 and BI_RLE8, OS/2 core and 2.x headers and
// V4/V5 headers, colour tables shorter than the bit depth allows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap.h"

namespace platform::gdi {

enum class BmpLayout {
  File,    // starts with BITMAPFILEHEADER; the pixels start at bfOffBits
  Packed,  // a bitmap resource: the header, the colour table, then the pixels
};

// Far beyond any picture a program of this kind loads (8192 x 8192): a picture declaring more
// pixels fails to load.
constexpr int64_t maxBmpPixels = int64_t{1} << 26;

// A DIB section of the picture; null when the data is no BMP that can be read. Pictures of up to
// 8 bits keep their depth and colour table (run lengths expanded), 24-bit ones stay; 16- and
// 32-bit ones become 24- and 32-bit BI_RGB with every channel scaled exactly to 8 bits.
// Never reads outside `data`.
Bitmap* decodeBmp(const uint8_t* data, size_t size, BmpLayout layout);

}  // namespace platform::gdi
