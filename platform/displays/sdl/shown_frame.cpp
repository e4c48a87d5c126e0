/*
 * Keeps an unpadded copy of the last frame and finds where a new one differs. update() first
 * checks size, format and palette; on a mismatch it rebuilds the copy and reports the full height,
 * otherwise it copies only the rows that differ. `copy` points into the two vectors, so it is set
 * again whenever they are resized.
 */
#include "shown_frame.h"

#include <cstddef>
#include <cstring>

namespace platform::displays {
namespace {

const size_t paletteSize = 256;

bool samePalette(const PixelView& frame, const std::vector<PaletteColor>& kept) {
  if (frame.format != PixelFormat::Indexed8) return true;
  if (!frame.palette) return kept.empty();
  return kept.size() == paletteSize && std::memcmp(frame.palette, kept.data(), paletteSize * sizeof(PaletteColor)) == 0;
}

}  // namespace

RowSpan ShownFrame::update(const PixelView& frame) {
  const size_t rowBytes = static_cast<size_t>(frame.width) * bytesPerPixel(frame.format);
  const bool sameShape = known && copy.width == frame.width && copy.height == frame.height &&
                         copy.format == frame.format && samePalette(frame, palette);
  if (!sameShape) {
    pixels.resize(rowBytes * frame.height);
    if (frame.format == PixelFormat::Indexed8 && frame.palette) {
      palette.assign(frame.palette, frame.palette + paletteSize);
    } else {
      palette.clear();
    }
    copy = {pixels.data(), frame.width, frame.height, static_cast<int32_t>(rowBytes), frame.format,
            palette.empty() ? nullptr : palette.data()};
  }
  // Starts inverted, so a frame without changes comes out empty. Changes in rows 3 and 7 give [3,
  // 8), with the equal rows between included.
  RowSpan changed{frame.height, 0};
  for (int32_t y = 0; y < frame.height; ++y) {
    const uint8_t* row = frame.bits + static_cast<ptrdiff_t>(y) * frame.pitch;
    uint8_t* kept = pixels.data() + rowBytes * y;
    if (sameShape && std::memcmp(row, kept, rowBytes) == 0) continue;
    std::memcpy(kept, row, rowBytes);
    if (changed.first > y) changed.first = y;
    changed.last = y + 1;
  }
  known = true;
  return sameShape ? changed : RowSpan{0, frame.height};
}

}  // namespace platform::displays
