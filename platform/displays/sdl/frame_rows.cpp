#include "frame_rows.h"

#include <cstddef>

#include "rgb_conversion.h"

namespace platform::displays {

SDL_Rect sdlRect(const PlacedFrame& placed) { return {placed.x, placed.y, placed.width, placed.height}; }

Uint32 sdlFormatOf(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb565:
      return SDL_PIXELFORMAT_RGB565;
    case PixelFormat::Xrgb8888:
      return SDL_PIXELFORMAT_XRGB8888;
    case PixelFormat::Indexed8:
    case PixelFormat::Argb8888:
      break;
  }
  // Palettised pixels become 32-bit through the palette first (neither path scales them
  // well); alpha is never shown.
  return SDL_PIXELFORMAT_XRGB8888;
}

void convertRows(const PixelView& frame, RowSpan rows, Uint32 format, uint8_t* out, int outPitch,
                 std::vector<uint32_t>& paletteRows) {
  const uint8_t* source = frame.bits + static_cast<ptrdiff_t>(rows.first) * frame.pitch;
  int sourcePitch = frame.pitch;
  if (frame.format == PixelFormat::Indexed8) {
    paletteRows.resize(static_cast<size_t>(frame.width) * (rows.last - rows.first));
    for (int32_t y = rows.first; y < rows.last; ++y) {
      convertRowToXrgb(frame, 0, y, frame.width, paletteRows.data() + static_cast<size_t>(y - rows.first) * frame.width);
    }
    source = reinterpret_cast<const uint8_t*>(paletteRows.data());
    sourcePitch = frame.width * 4;
  }
  SDL_ConvertPixels(frame.width, rows.last - rows.first, sdlFormatOf(frame.format), source, sourcePitch, format, out,
                    outPitch);
}

}  // namespace platform::displays
