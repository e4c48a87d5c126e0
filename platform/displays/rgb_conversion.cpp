#include "rgb_conversion.h"

#include <cstddef>
#include <cstring>

namespace platform::displays {
namespace {

uint32_t xrgb(uint32_t red, uint32_t green, uint32_t blue) { return red << 16 | green << 8 | blue; }

// A channel of 4 to 8 bits widened to 8 by repeating its high bits.
uint32_t widenedChannel(uint32_t pixel, uint32_t mask) {
  // __builtin_ctz is undefined for 0, so a format without this channel returns early and the
  // channel reads as 0.
  if (mask == 0) return 0;
  int shift = __builtin_ctz(mask), bits = __builtin_popcount(mask);
  uint32_t value = (pixel & mask) >> shift;
  // For 5 bits the shifts are 3 and 2: 0x1F becomes 0xF8 | 0x07 = 0xFF, so full intensity stays
  // full. For 8 bits the second shift is 8 and adds nothing. Below 4 bits it would be negative,
  // which is undefined.
  return (value << (8 - bits) | value >> (2 * bits - 8)) & 0xFF;
}

uint32_t xrgbThroughMasks(const ChannelMasks& masks, uint32_t pixel) {
  return xrgb(widenedChannel(pixel, masks.red), widenedChannel(pixel, masks.green), widenedChannel(pixel, masks.blue));
}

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
  // Index 246 takes high[0] and 255 takes high[9]; 10 to 245 fall through to black.
  if (index >= 246) return high[index - 246];
  return 0;
}

// Drops the low 3, 2 and 3 bits without rounding: 0xFF8040 gives 0xF800 | 0x0400 | 0x0008 =
// 0xFC08. A colour widened from 5-6-5 therefore comes back as the value it was.
uint16_t rgb565Of(uint32_t xrgbValue) {
  return static_cast<uint16_t>((xrgbValue >> 8 & 0xF800) | (xrgbValue >> 5 & 0x07E0) | (xrgbValue >> 3 & 0x001F));
}

// 0x00RRGGBB as a canvas takes it: the word whose bytes in memory are red, green, blue, 255.
uint32_t rgbaOf(uint32_t xrgbValue) {
  return 0xFF000000u | (xrgbValue & 0xFF) << 16 | (xrgbValue & 0xFF00) | (xrgbValue >> 16 & 0xFF);
}

// Each channel widened by repeating its high bits.
uint32_t xrgbOf565(uint32_t v) {
  return (v & 0xF800) << 8 | (v & 0xE000) << 3 | (v & 0x07E0) << 5 | (v & 0x0600) >> 1 | (v & 0x001F) << 3 |
         (v & 0x001C) >> 2;
}

// A plain loop over restrict pointers of the pixels' own width (display rows are aligned to
// it), so that the compiler turns it into vector code once `convert` is inlined.
template <typename Source, typename Out, typename Convert>
void convertEach(const uint8_t* source, uint8_t* out, int32_t count, Convert convert) {
  const Source* __restrict from = reinterpret_cast<const Source*>(source);
  Out* __restrict to = reinterpret_cast<Out*>(out);
  for (int32_t i = 0; i < count; ++i) to[i] = static_cast<Out>(convert(from[i]));
}

// `table` needs 256 entries, one for each value a source byte can take; the index is then in range
// without a check.
template <typename Pixel>
void lookUp(const uint8_t* __restrict source, Pixel* __restrict out, int32_t count, const Pixel* __restrict table) {
  for (int32_t i = 0; i < count; ++i) out[i] = table[source[i]];
}

// `area` of `view` into `out` as `Out` pixels, each made by `pixelOf` from its colour
// (0x00RRGGBB).
template <typename Out, typename PixelOf>
void convertAreaThrough(const PixelView& view, const RECT& area, uint8_t* out, int32_t outPitch, PixelOf pixelOf) {
  const int32_t count = area.right - area.left;
  if (count <= 0) return;
  const int sourceBytes = bytesPerPixel(view.format);
  // 8-bit pixels go through a table made once for the area.
  Out colors[256];
  if (view.format == PixelFormat::Indexed8) {
    for (uint32_t index = 0; index < 256; ++index) colors[index] = static_cast<Out>(pixelOf(xrgbOfPixel(view, index)));
  }
  for (int32_t y = area.top; y < area.bottom; ++y) {
    const uint8_t* source = view.bits + static_cast<ptrdiff_t>(y) * view.pitch + area.left * sourceBytes;
    uint8_t* row = out + static_cast<ptrdiff_t>(y - area.top) * outPitch;
    switch (view.format) {
      case PixelFormat::Indexed8:
        lookUp(source, reinterpret_cast<Out*>(row), count, colors);
        break;
      case PixelFormat::Rgb565:
        convertEach<uint16_t, Out>(source, row, count, [&](uint32_t v) { return pixelOf(xrgbOf565(v)); });
        break;
      case PixelFormat::Xrgb8888:
      case PixelFormat::Argb8888:
        convertEach<uint32_t, Out>(source, row, count, [&](uint32_t v) { return pixelOf(v & 0xFFFFFF); });
        break;
      default:
        // Off-screen formats are never shown; pixel by pixel if one ever is.
        for (int32_t i = 0; i < count; ++i) {
          uint32_t value = 0;
          std::memcpy(&value, source + i * sourceBytes, static_cast<size_t>(sourceBytes));
          const Out pixel = static_cast<Out>(pixelOf(xrgbOfPixel(view, value)));
          std::memcpy(row + i * sizeof(Out), &pixel, sizeof(Out));
        }
        break;
    }
  }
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
    case PixelFormat::Rgb565:
      return xrgbOf565(pixelValue & 0xFFFF);
    case PixelFormat::Xrgb8888:
    case PixelFormat::Argb8888:
      return pixelValue & 0xFFFFFF;
    default:
      // Off-screen formats, never shown: read for completeness through their masks.
      return xrgbThroughMasks(channelMasks(view.format), pixelValue);
  }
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
        // memcpy reads the pixel at any address, whereas the pointer casts in convertArea need
        // rows aligned to the pixel's width.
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
    default:
      for (int32_t i = 0; i < count; ++i) {
        // Zeroed first, because a format narrower than 4 bytes fills only part of it.
        uint32_t value = 0;
        std::memcpy(&value, row + bytesPerPixel(view.format) * (x + i), bytesPerPixel(view.format));
        out[i] = xrgbOfPixel(view, value);
      }
      break;
  }
}

void convertArea(const PixelView& view, const RECT& area, PixelFormat format, uint8_t* out, int32_t outPitch) {
  if (area.right <= area.left) return;
  const bool same = format == PixelFormat::Rgb565 ? view.format == PixelFormat::Rgb565
                                                  : view.format == PixelFormat::Xrgb8888 || view.format == PixelFormat::Argb8888;
  if (same) {
    const size_t rowBytes = static_cast<size_t>(area.right - area.left) * bytesPerPixel(format);
    for (int32_t y = area.top; y < area.bottom; ++y) {
      std::memcpy(out + static_cast<ptrdiff_t>(y - area.top) * outPitch,
                  view.bits + static_cast<ptrdiff_t>(y) * view.pitch + area.left * bytesPerPixel(format), rowBytes);
    }
  } else if (format == PixelFormat::Rgb565) {
    convertAreaThrough<uint16_t>(view, area, out, outPitch, [](uint32_t color) { return rgb565Of(color); });
  } else {
    convertAreaThrough<uint32_t>(view, area, out, outPitch, [](uint32_t color) { return color; });
  }
}

void convertAreaToRgba(const PixelView& view, const RECT& area, uint8_t* out, int32_t outPitch) {
  convertAreaThrough<uint32_t>(view, area, out, outPitch, [](uint32_t color) { return rgbaOf(color); });
}

}  // namespace platform::displays
