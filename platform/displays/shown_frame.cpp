/*
 * Compares each new frame with a packed copy of the last one, using a vectorised row compare, and
 * returns the span of rows to redraw. A new size, format or palette, or a call of forget(), makes
 * update() overwrite the whole copy without comparing. The view handed out reads from the member
 * vectors, so it stays in step with the rows copied here.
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

// Whether two rows hold the same bytes, compared 64 bytes at a time in 16-byte vectors (the
// WebAssembly C library's memcmp goes a byte at a time).
bool sameRow(const uint8_t* row, const uint8_t* kept, size_t bytes) {
  using Vector = uint64_t __attribute__((vector_size(16)));
  // A row of 150 bytes takes two blocks and leaves 22 bytes for the memcmp() at the end; a
  // multiple of 64 leaves it none, which counts as equal.
  const size_t blockBytes = 4 * sizeof(Vector);
  size_t at = 0;
  for (; at + blockBytes <= bytes; at += blockBytes) {
    Vector difference = {0, 0};
    for (size_t part = 0; part < blockBytes; part += sizeof(Vector)) {
      Vector a, b;
      // Copied because a row need not start on a 16-byte boundary.
      std::memcpy(&a, row + at + part, sizeof a);
      std::memcpy(&b, kept + at + part, sizeof b);
      difference |= a ^ b;
    }
    if ((difference[0] | difference[1]) != 0) return false;
  }
  return std::memcmp(row + at, kept + at, bytes - at) == 0;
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
  // `first` begins at the height so that the first changed row lowers it; `last` ends one past the
  // final changed row.
  RowSpan changed{frame.height, 0};
  for (int32_t y = 0; y < frame.height; ++y) {
    const uint8_t* row = frame.bits + static_cast<ptrdiff_t>(y) * frame.pitch;
    uint8_t* kept = pixels.data() + rowBytes * y;
    if (sameShape && sameRow(row, kept, rowBytes)) continue;
    std::memcpy(kept, row, rowBytes);
    if (changed.first > y) changed.first = y;
    changed.last = y + 1;
  }
  known = true;
  return sameShape ? changed : RowSpan{0, frame.height};
}

}  // namespace platform::displays
