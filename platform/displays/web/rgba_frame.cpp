#include "rgba_frame.h"

#include "rgb_conversion.h"

namespace platform::displays {

void convertToRgba(const PixelView& view, std::vector<uint32_t>& out) {
  out.resize(static_cast<size_t>(view.width) * view.height);
  for (int32_t y = 0; y < view.height; ++y) {
    uint32_t* row = out.data() + static_cast<size_t>(y) * view.width;
    convertRowToXrgb(view, 0, y, view.width, row);
    // 0x00RRGGBB to the little-endian word whose bytes are R, G, B, 255.
    for (int32_t x = 0; x < view.width; ++x) {
      const uint32_t xrgb = row[x];
      row[x] = 0xFF000000u | (xrgb & 0xFF) << 16 | (xrgb & 0xFF00) | (xrgb >> 16 & 0xFF);
    }
  }
}

}  // namespace platform::displays
