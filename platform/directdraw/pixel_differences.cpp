#include "pixel_differences.h"

#include <cstddef>
#include <cstring>

namespace platform::directdraw {

RECT differingRows(const PixelView& a, const PixelView& b, const RECT& area) {
  const size_t pixelBytes = static_cast<size_t>(bytesPerPixel(a.format));
  const size_t rowBytes = static_cast<size_t>(area.right - area.left) * pixelBytes;
  auto same = [&](LONG y) {
    return std::memcmp(a.bits + static_cast<ptrdiff_t>(y) * a.pitch + area.left * pixelBytes,
                       b.bits + static_cast<ptrdiff_t>(y) * b.pitch + area.left * pixelBytes, rowBytes) == 0;
  };
  LONG top = area.top, bottom = area.bottom;
  while (top < bottom && same(top)) ++top;
  if (top == bottom) return {0, 0, 0, 0};
  while (same(bottom - 1)) --bottom;
  return {area.left, top, area.right, bottom};
}

ChangedAreas differingRows(const PixelView& a, const PixelView& b, const ChangedAreas& areas) {
  ChangedAreas narrowed;
  for (const RECT& area : areas) narrowed.add(differingRows(a, b, area));
  return narrowed;
}

}  // namespace platform::directdraw
