#include "surface_pixels.h"

#include <utility>

#include "pixel_blits.h"

namespace platform::directdraw {

PixelView SurfacePixels::readable(const PaletteColor* colors) {
  if (pendingFill) {
    fillPixels(memory.view(nullptr), whole(), *pendingFill);
    pendingFill.reset();
  }
  return memory.view(colors);
}

PixelView SurfacePixels::writable(const RECT& area, Coverage coverage, const PaletteColor* colors) {
  if (coverage == Coverage::every && isWhole(area, memory.width, memory.height)) pendingFill.reset();
  shown.reset();
  return readable(colors);
}

void SurfacePixels::fill(const RECT& area, uint32_t value, bool mayWait) {
  if (isEmpty(area)) return;
  PixelView target = writable(area, Coverage::every);
  if (mayWait && !lent() && isWhole(area, memory.width, memory.height)) {
    pendingFill = value;
  } else {
    fillPixels(target, area, value);
  }
}

const OpaqueSpans* SurfacePixels::opaqueSpans(const DDCOLORKEY& key) {
  if (lent()) return nullptr;
  if (!shown || shown->key.dwColorSpaceLowValue != key.dwColorSpaceLowValue ||
      shown->key.dwColorSpaceHighValue != key.dwColorSpaceHighValue) {
    shown.emplace(KeyedSpans{key, OpaqueSpans(readable(), key)});
  }
  return &shown->spans;
}

void SurfacePixels::exchange(SurfacePixels& other) {
  writable(whole(), Coverage::some);
  other.writable(other.whole(), Coverage::some);
  std::swap(memory.bytes, other.memory.bytes);
}

void SurfacePixels::replace(SurfaceMemory other) {
  writable(whole(), Coverage::every);
  memory = std::move(other);
}

}  // namespace platform::directdraw
