/*
 * Trims rectangles to the rows in which two pictures differ, comparing raw bytes. The overload for
 * a set of areas passes each to the one for a single rectangle, which steps inwards from the top
 * and then from the bottom with sameBytes; the columns stay as given, and equal rows between two
 * differing ones stay in.
 */
#include "pixel_differences.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::directdraw {
namespace {

// Compared 64 bytes at a time: the WebAssembly C library's memcmp goes a byte at a time, and
// every flip compares the rows written.
bool sameBytes(const uint8_t* a, const uint8_t* b, size_t count) {
  using Block = uint64_t __attribute__((vector_size(16)));
  const size_t blockBytes = 4 * sizeof(Block);
  size_t at = 0;
  for (; at + blockBytes <= count; at += blockBytes) {
    Block difference = {0, 0};
    for (size_t part = 0; part < blockBytes; part += sizeof(Block)) {
      Block left, right;
      std::memcpy(&left, a + at + part, sizeof left);
      std::memcpy(&right, b + at + part, sizeof right);
      difference |= left ^ right;
    }
    // The four parts gather their differing bits first, so there is one branch per 64 bytes.
    if ((difference[0] | difference[1]) != 0) return false;
  }
  // The tail: 100 bytes are one round above and 36 here.
  return std::memcmp(a + at, b + at, count - at) == 0;
}

}  // namespace

RECT differingRows(const PixelView& a, const PixelView& b, const RECT& area) {
  const size_t pixelBytes = static_cast<size_t>(bytesPerPixel(a.format));
  const size_t rowBytes = static_cast<size_t>(area.right - area.left) * pixelBytes;
  auto same = [&](LONG y) {
    return sameBytes(a.bits + static_cast<ptrdiff_t>(y) * a.pitch + area.left * pixelBytes,
                     b.bits + static_cast<ptrdiff_t>(y) * b.pitch + area.left * pixelBytes, rowBytes);
  };
  LONG top = area.top, bottom = area.bottom;
  while (top < bottom && same(top)) ++top;
  // Past this, row `top` differs, which stops the loop below without a bounds test.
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
