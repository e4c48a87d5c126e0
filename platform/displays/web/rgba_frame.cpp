#include "rgba_frame.h"

#include <cstring>
#include <vector>

#include "rgb_conversion.h"

namespace platform::displays {
namespace {

// 0x00RRGGBB to the little-endian word whose bytes are R, G, B, 255.
uint32_t rgbaOfXrgb(uint32_t xrgb) { return 0xFF000000u | (xrgb & 0xFF) << 16 | (xrgb & 0xFF00) | (xrgb >> 16 & 0xFF); }

// Every 5-6-5 value's RGBA, widened as GDI and the captures widen it: one lookup a pixel.
const uint32_t* rgbaOf565() {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> values(65536);
    const PixelView format{nullptr, 0, 0, 0, PixelFormat::Rgb565, nullptr};
    for (uint32_t value = 0; value < values.size(); ++value) values[value] = rgbaOfXrgb(xrgbOfPixel(format, value));
    return values;
  }();
  return table.data();
}

}  // namespace

void convertRowsToRgba(const PixelView& view, RowSpan rows, uint32_t* out) {
  for (int32_t y = rows.first; y < rows.last; ++y) {
    uint32_t* row = out + static_cast<size_t>(y) * view.width;
    const uint8_t* source = view.bits + static_cast<ptrdiff_t>(y) * view.pitch;
    if (view.format == PixelFormat::Rgb565) {
      const uint32_t* table = rgbaOf565();
      for (int32_t x = 0; x < view.width; ++x) {
        uint16_t value;
        std::memcpy(&value, source + 2 * x, sizeof value);
        row[x] = table[value];
      }
      continue;
    }
    convertRowToXrgb(view, 0, y, view.width, row);
    for (int32_t x = 0; x < view.width; ++x) row[x] = rgbaOfXrgb(row[x]);
  }
}

}  // namespace platform::displays
