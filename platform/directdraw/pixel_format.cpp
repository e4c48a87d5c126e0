#include "pixel_format.h"

#include <initializer_list>

namespace platform::directdraw {

PixelFormat formatOfDisplayBits(int32_t bitsPerPixel) {
  if (bitsPerPixel == 8) return PixelFormat::Indexed8;
  if (bitsPerPixel == 16) return PixelFormat::Rgb565;
  return PixelFormat::Xrgb8888;
}

DDPIXELFORMAT describeFormat(PixelFormat format) {
  DDPIXELFORMAT description{};
  description.dwSize = sizeof(DDPIXELFORMAT);
  description.dwFlags = DDPF_RGB;
  description.dwRGBBitCount = bitsPerPixel(format);
  switch (format) {
    case PixelFormat::Indexed8:
      description.dwFlags |= DDPF_PALETTEINDEXED8;
      break;
    case PixelFormat::Rgb565:
      description.dwRBitMask = 0xF800;
      description.dwGBitMask = 0x07E0;
      description.dwBBitMask = 0x001F;
      break;
    case PixelFormat::Xrgb8888:
      description.dwRBitMask = 0x00FF0000;
      description.dwGBitMask = 0x0000FF00;
      description.dwBBitMask = 0x000000FF;
      break;
    case PixelFormat::Argb8888:
      description.dwFlags |= DDPF_ALPHAPIXELS;
      description.dwRBitMask = 0x00FF0000;
      description.dwGBitMask = 0x0000FF00;
      description.dwBBitMask = 0x000000FF;
      description.dwRGBAlphaBitMask = 0xFF000000;
      break;
  }
  return description;
}

bool formatFromDescription(const DDPIXELFORMAT& description, PixelFormat& format) {
  for (PixelFormat candidate :
       {PixelFormat::Indexed8, PixelFormat::Rgb565, PixelFormat::Xrgb8888, PixelFormat::Argb8888}) {
    DDPIXELFORMAT known = describeFormat(candidate);
    if (description.dwFlags == known.dwFlags && description.dwRGBBitCount == known.dwRGBBitCount &&
        description.dwRBitMask == known.dwRBitMask && description.dwGBitMask == known.dwGBitMask &&
        description.dwBBitMask == known.dwBBitMask && description.dwRGBAlphaBitMask == known.dwRGBAlphaBitMask) {
      format = candidate;
      return true;
    }
  }
  return false;
}

uint32_t pixelValueMask(PixelFormat format) {
  int bits = bitsPerPixel(format);
  return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

}  // namespace platform::directdraw
