/*
 * Maps pixel formats between the program and SDL and converts one rectangle of a frame into an SDL
 * format, directly for the two formats the row converters write and through a 32-bit copy for the
 * others.
 */
#include "frame_rows.h"

#include <cstddef>
#include <optional>

#include "rgb_conversion.h"

namespace platform::displays {

SDL_Rect sdlRect(const PlacedFrame& placed) { return {placed.x, placed.y, placed.width, placed.height}; }

Uint32 sdlFormatOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb565:
      return SDL_PIXELFORMAT_RGB565;
    case PixelFormat::Xrgb8888:
      return SDL_PIXELFORMAT_XRGB8888;
    default:
      break;
  }
  // Palettised pixels become 32-bit through the palette first (neither path scales them
  // well); alpha is never shown.
  return SDL_PIXELFORMAT_XRGB8888;
}

// Our format for SDL's `format`, where our converters write it.
namespace {

std::optional<PixelFormat> ownFormatOf(Uint32 format) {
  if (format == SDL_PIXELFORMAT_RGB565) return PixelFormat::Rgb565;
  if (format == SDL_PIXELFORMAT_XRGB8888) return PixelFormat::Xrgb8888;
  return std::nullopt;
}

}  // namespace

void convertArea(const PixelView& frame, const RECT& area, Uint32 format, uint8_t* out, int outPitch,
                 std::vector<uint32_t>& scratch) {
  if (std::optional<PixelFormat> own = ownFormatOf(format)) {
    // The PixelFormat argument selects the row converters' overload, so this is no call to itself.
    platform::displays::convertArea(frame, area, *own, out, outPitch);
    return;
  }
  const int32_t width = area.right - area.left, height = area.bottom - area.top;
  // Rows are packed here without padding: a 10 by 3 area takes 30 entries with rows 40 bytes
  // apart. The caller keeps the vector, so its memory serves later calls too.
  scratch.resize(static_cast<size_t>(width) * height);
  platform::displays::convertArea(frame, area, PixelFormat::Xrgb8888, reinterpret_cast<uint8_t*>(scratch.data()),
                                  width * 4);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_XRGB8888, scratch.data(), width * 4, format, out, outPitch);
}

RECT wholeOf(const PixelView& frame) { return {0, 0, frame.width, frame.height}; }

}  // namespace platform::displays
