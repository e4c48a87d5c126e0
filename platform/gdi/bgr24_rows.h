// 24-bit DIB pixels (blue, green and red bytes) as 5-6-5 and XRGB8888 pixels, each channel
// truncated as GDI matches a colour into them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

inline uint16_t rgb565OfBgr24(const uint8_t* pixel) {
  return static_cast<uint16_t>((pixel[2] >> 3) << 11 | (pixel[1] >> 2) << 5 | pixel[0] >> 3);
}

inline uint32_t xrgbOfBgr24(const uint8_t* pixel) {
  return static_cast<uint32_t>(pixel[2] << 16 | pixel[1] << 8 | pixel[0]);
}

// `count` pixels in a row, stored little-endian at any alignment: what every picture load
// spends most of its time on, in blocks of vector shuffles where the processor has them.
void bgr24RowTo565(const uint8_t* from, uint8_t* to, size_t count);
void bgr24RowToXrgb(const uint8_t* from, uint8_t* to, size_t count);

}  // namespace platform::gdi
