#include "opaque_spans.h"

#include <algorithm>
#include <cstring>

#include "streaming_copy.h"

namespace platform::directdraw {

OpaqueSpans::OpaqueSpans(const PixelView& source, const DDCOLORKEY& key) {
  rowStarts.reserve(static_cast<size_t>(source.height) + 1);
  // Keys compare raw values of the bits that mean something.
  uint32_t bits = keyedBits(source.format);
  uint32_t low = key.dwColorSpaceLowValue & bits, high = key.dwColorSpaceHighValue & bits;
  switch (bytesPerPixel(source.format)) {
    case 1:
      encode<uint8_t>(source, static_cast<uint8_t>(low), static_cast<uint8_t>(high), static_cast<uint8_t>(bits));
      break;
    case 2:
      encode<uint16_t>(source, static_cast<uint16_t>(low), static_cast<uint16_t>(high), static_cast<uint16_t>(bits));
      break;
    case 4:
      encode<uint32_t>(source, low, high, bits);
      break;
  }
  rowStarts.push_back(spans.size());
}

template <class Pixel>
void OpaqueSpans::encode(const PixelView& source, Pixel low, Pixel high, Pixel bits) {
  auto shown = [=](Pixel pixel) { return (pixel & bits) < low || (pixel & bits) > high; };
  for (int32_t y = 0; y < source.height; ++y) {
    rowStarts.push_back(spans.size());
    const Pixel* row = reinterpret_cast<const Pixel*>(source.bits + static_cast<ptrdiff_t>(y) * source.pitch);
    int32_t x = 0;
    while (x < source.width) {
      while (x < source.width && !shown(row[x])) ++x;
      int32_t start = x;
      while (x < source.width && shown(row[x])) ++x;
      if (x > start) spans.push_back({start, x});
    }
  }
}

namespace {

// A sprite's runs are mostly short (tens of pixels) and of every length: fixed-size moves,
// the last one overlapping the one before, cost less than a call to memcpy and its dispatch
// on the size. A long run (a large solid sprite) is memcpy's: it moves wider than 16 bytes;
// or streamed, in a copy larger than the caches.
constexpr size_t longRunBytes = 256;

inline void copyRun(uint8_t* to, const uint8_t* from, size_t bytes, bool streaming) {
  if (bytes >= longRunBytes) {
    if (streaming) {
      copyStreaming(to, from, bytes);
    } else {
      std::memcpy(to, from, bytes);
    }
  } else if (bytes >= 16) {
    size_t done = 0;
    for (; done + 16 <= bytes; done += 16) std::memcpy(to + done, from + done, 16);
    if (done < bytes) std::memcpy(to + bytes - 16, from + bytes - 16, 16);
  } else if (bytes >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + bytes - 8, from + bytes - 8, 8);
  } else if (bytes >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + bytes - 4, from + bytes - 4, 4);
  } else {
    for (size_t i = 0; i < bytes; ++i) to[i] = from[i];
  }
}

}  // namespace

void OpaqueSpans::copy(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area) const {
  // All in locals: a store through a byte pointer could alias anything reached through a
  // reference or a member, which would then be read again after every run.
  const ptrdiff_t bytes = bytesPerPixel(source.format);
  const int32_t left = area.left, right = area.right;
  const LONG top = area.top, bottom = area.bottom;
  const ptrdiff_t sourcePitch = source.pitch, targetPitch = target.pitch;
  // From a source column to the target byte it lands on, within a row.
  const ptrdiff_t shift = (static_cast<ptrdiff_t>(x) - left) * bytes;
  const Span* const allSpans = spans.data();
  const size_t* const starts = rowStarts.data();
  const uint8_t* from = source.bits + top * sourcePitch;
  uint8_t* to = target.bits + static_cast<ptrdiff_t>(y) * targetPitch;
  const bool streaming = static_cast<size_t>(right - left) * (bottom - top) * bytes >= streamingBytes;
  for (LONG row = top; row < bottom; ++row, from += sourcePitch, to += targetPitch) {
    const Span* const end = allSpans + starts[row + 1];
    for (const Span* span = allSpans + starts[row]; span < end && span->start < right; ++span) {
      const ptrdiff_t first = std::max(span->start, left), last = std::min(span->end, right);
      if (first < last) {
        copyRun(to + first * bytes + shift, from + first * bytes, static_cast<size_t>((last - first) * bytes), streaming);
      }
    }
  }
  if (streaming) finishStreaming();
}

}  // namespace platform::directdraw
