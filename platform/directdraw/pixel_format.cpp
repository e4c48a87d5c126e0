/*
 * Translates between the layer's pixel formats and DirectDraw's DDPIXELFORMAT. One direction
 * builds a description from a format's bit count and channel masks; the other searches for the
 * format whose built description equals the given one, so both rest on the same tables.
 */
#include "pixel_format.h"

namespace platform::directdraw {

PixelFormat formatOfDisplayBits(int32_t bitsPerPixel) {
  if (bitsPerPixel == 8) return PixelFormat::Indexed8;
  if (bitsPerPixel == 16) return PixelFormat::Rgb565;
  // Any depth other than 8 or 16 ends here, 24 included.
  return PixelFormat::Xrgb8888;
}

DDPIXELFORMAT describeFormat(PixelFormat format) {
  DDPIXELFORMAT description{};
  description.dwSize = sizeof(DDPIXELFORMAT);
  description.dwFlags = DDPF_RGB;
  description.dwRGBBitCount = bitsPerPixel(format);
  if (format == PixelFormat::Indexed8) description.dwFlags |= DDPF_PALETTEINDEXED8;
  ChannelMasks masks = channelMasks(format);
  description.dwRBitMask = masks.red;
  description.dwGBitMask = masks.green;
  description.dwBBitMask = masks.blue;
  if (masks.alpha) {
    description.dwFlags |= DDPF_ALPHAPIXELS;
    description.dwRGBAlphaBitMask = masks.alpha;
  }
  return description;
}

bool formatFromDescription(const DDPIXELFORMAT& description, PixelFormat& format) {
  for (PixelFormat candidate : everyPixelFormat) {
    DDPIXELFORMAT known = describeFormat(candidate);
    // Flags must be equal, not merely contain the known ones: one extra flag refuses the
    // description. dwSize is not compared.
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
  // Shifting a 32-bit value by 32 is undefined, hence the separate case. 16 bits give 0x10000 - 1
  // = 0xFFFF.
  return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

}  // namespace platform::directdraw
