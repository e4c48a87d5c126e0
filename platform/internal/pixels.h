// A view of pixel memory in one of the display formats: what a DirectDraw surface lends to
// GDI and to the displays. The memory belongs to whoever made the view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

enum class PixelFormat : uint8_t {
  Indexed8,  // 8-bit palettised
  Rgb565,    // 16-bit, 5-6-5
  Xrgb8888,  // 32-bit, 0x00RRGGBB
  Argb8888,  // 32-bit, 0xAARRGGBB: off-screen only, never a display's format
  // Off-screen only, as programs written for other adapters ask for them:
  Xrgb1555,  // 16-bit, 0x7C00 red, 0x03E0 green, 0x001F blue
  Argb1555,  // as Xrgb1555 with alpha in 0x8000
  Xrgb4444,  // 16-bit, 0x0F00 red, 0x00F0 green, 0x000F blue
  Argb4444,  // as Xrgb4444 with alpha in 0xF000
  Abgr8888,  // 32-bit, 0xAABBGGRR
  Xbgr8888,  // 32-bit, 0x00BBGGRR
};

inline constexpr PixelFormat everyPixelFormat[] = {
    PixelFormat::Indexed8, PixelFormat::Rgb565,   PixelFormat::Xrgb8888, PixelFormat::Argb8888, PixelFormat::Xrgb1555,
    PixelFormat::Argb1555, PixelFormat::Xrgb4444, PixelFormat::Argb4444, PixelFormat::Abgr8888, PixelFormat::Xbgr8888,
};

// Same layout as PALETTEENTRY: red, green, blue, flags.
struct PaletteColor {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
  uint8_t flags;
};

struct PixelView {
  uint8_t* bits;
  int32_t width;
  int32_t height;
  int32_t pitch;  // bytes from one row to the next
  PixelFormat format;
  // 256 entries for Indexed8 (null: the system's default palette); null otherwise.
  // Points at the live palette, so later palette changes show.
  const PaletteColor* palette;
};

inline int bytesPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::Indexed8:
      return 1;
    case PixelFormat::Rgb565:
    case PixelFormat::Xrgb1555:
    case PixelFormat::Argb1555:
    case PixelFormat::Xrgb4444:
    case PixelFormat::Argb4444:
      return 2;
    case PixelFormat::Xrgb8888:
    case PixelFormat::Argb8888:
    case PixelFormat::Abgr8888:
    case PixelFormat::Xbgr8888:
      return 4;
  }
  return 0;
}

inline int bitsPerPixel(PixelFormat format) { return 8 * bytesPerPixel(format); }

// The part from (left, top), `width` x `height` (inside `view`), sharing its memory.
inline PixelView subview(const PixelView& view, int32_t left, int32_t top, int32_t width, int32_t height) {
  PixelView part = view;
  part.bits = view.bits + static_cast<ptrdiff_t>(top) * view.pitch + left * bytesPerPixel(view.format);
  part.width = width;
  part.height = height;
  return part;
}

// Copies all of `from` to the corner of `to`, of the same format and at least as large.
inline void copyPixels(const PixelView& from, const PixelView& to) {
  const size_t rowBytes = static_cast<size_t>(from.width) * bytesPerPixel(from.format);
  for (int32_t row = 0; row < from.height; ++row) {
    std::memcpy(to.bits + static_cast<ptrdiff_t>(row) * to.pitch, from.bits + static_cast<ptrdiff_t>(row) * from.pitch,
                rowBytes);
  }
}

// Where each channel sits in a pixel; all zero for palette indices.
struct ChannelMasks {
  uint32_t red;
  uint32_t green;
  uint32_t blue;
  uint32_t alpha;
};

inline ChannelMasks channelMasks(PixelFormat format) {
  switch (format) {
    case PixelFormat::Indexed8:
      return {0, 0, 0, 0};
    case PixelFormat::Rgb565:
      return {0xF800, 0x07E0, 0x001F, 0};
    case PixelFormat::Xrgb8888:
      return {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    case PixelFormat::Argb8888:
      return {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    case PixelFormat::Xrgb1555:
      return {0x7C00, 0x03E0, 0x001F, 0};
    case PixelFormat::Argb1555:
      return {0x7C00, 0x03E0, 0x001F, 0x8000};
    case PixelFormat::Xrgb4444:
      return {0x0F00, 0x00F0, 0x000F, 0};
    case PixelFormat::Argb4444:
      return {0x0F00, 0x00F0, 0x000F, 0xF000};
    case PixelFormat::Abgr8888:
      return {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
    case PixelFormat::Xbgr8888:
      return {0x000000FF, 0x0000FF00, 0x00FF0000, 0};
  }
  return {0, 0, 0, 0};
}

// The bits of a pixel that mean something: what colour keys compare. An X byte is left out.
inline uint32_t keyedBits(PixelFormat format) {
  if (format == PixelFormat::Indexed8) return 0xFF;
  ChannelMasks masks = channelMasks(format);
  return masks.red | masks.green | masks.blue | masks.alpha;
}

}  // namespace platform
