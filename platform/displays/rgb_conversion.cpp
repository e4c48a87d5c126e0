#include "rgb_conversion.h"

#include <cstddef>
#include <cstring>

namespace platform::displays {
namespace {

uint32_t xrgb(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }

// An 8-bit surface without a palette of its own shows the system palette: the twenty static
// colours at both ends, black between them.
uint32_t systemPaletteColor(uint32_t index) {
  static const uint32_t low[10] = {
      xrgb(0, 0, 0),     xrgb(128, 0, 0),   xrgb(0, 128, 0),     xrgb(128, 128, 0),   xrgb(0, 0, 128),
      xrgb(128, 0, 128), xrgb(0, 128, 128), xrgb(192, 192, 192), xrgb(192, 220, 192), xrgb(166, 202, 240),
  };
  static const uint32_t high[10] = {
      xrgb(255, 251, 240), xrgb(160, 160, 164), xrgb(128, 128, 128), xrgb(255, 0, 0),   xrgb(0, 255, 0),
      xrgb(255, 255, 0),   xrgb(0, 0, 255),     xrgb(255, 0, 255),   xrgb(0, 255, 255), xrgb(255, 255, 255),
  };
  if (index < 10) return low[index];
  if (index >= 246) return high[index - 246];
  return 0;
}

}  // namespace

uint32_t xrgbOfPixel(const PixelView& view, uint32_t pixelValue) {
  switch (view.format) {
    case PixelFormat::Indexed8: {
      uint32_t index = pixelValue & 0xFF;
      if (!view.palette) return systemPaletteColor(index);
      const PaletteColor& color = view.palette[index];
      return xrgb(color.red, color.green, color.blue);
    }
    case PixelFormat::Rgb565: {
      uint32_t red = pixelValue >> 11 & 0x1F;
      uint32_t green = pixelValue >> 5 & 0x3F;
      uint32_t blue = pixelValue & 0x1F;
      return xrgb(red << 3 | red >> 2, green << 2 | green >> 4, blue << 3 | blue >> 2);
    }
    case PixelFormat::Xrgb8888:
    case PixelFormat::Argb8888:
      return pixelValue & 0xFFFFFF;
  }
  return 0;
}

void convertRowToXrgb(const PixelView& view, int32_t x, int32_t y, int32_t count, uint32_t* out) {
  const uint8_t* row = view.bits + static_cast<ptrdiff_t>(y) * view.pitch;
  switch (view.format) {
    case PixelFormat::Indexed8:
      for (int32_t i = 0; i < count; ++i) out[i] = xrgbOfPixel(view, row[x + i]);
      break;
    case PixelFormat::Rgb565:
      for (int32_t i = 0; i < count; ++i) {
        uint16_t value;
        std::memcpy(&value, row + 2 * (x + i), sizeof value);
        out[i] = xrgbOfPixel(view, value);
      }
      break;
    case PixelFormat::Xrgb8888:
    case PixelFormat::Argb8888:
      for (int32_t i = 0; i < count; ++i) {
        uint32_t value;
        std::memcpy(&value, row + 4 * (x + i), sizeof value);
        out[i] = value & 0xFFFFFF;
      }
      break;
  }
}

}  // namespace platform::displays
