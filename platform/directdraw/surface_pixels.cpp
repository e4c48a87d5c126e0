#include "surface_pixels.h"

#include <utility>

#include "pixel_blits.h"
#include "pixel_differences.h"

namespace platform::directdraw {
namespace {

// Stamps are unique across all surfaces, so that equal stamps mean the same bytes.
uint64_t newStamp() {
  static uint64_t last = 0;
  return ++last;
}

}  // namespace

SurfacePixels::SurfacePixels(SurfaceMemory memory)
    : memory(std::move(memory)), history{newStamp(), std::nullopt, {}} {}

void SurfacePixels::record(const RECT& area) {
  const RECT written = intersection(area, whole());
  history.stamp = newStamp();
  history.sinceCopy.add(written);
}

PixelView SurfacePixels::readable(const PaletteColor* colors) {
  if (pendingFill) {
    fillPadded(memory.view(nullptr), *pendingFill);
    pendingFill.reset();
    record(whole());
  }
  return memory.view(colors);
}

PixelView SurfacePixels::writable(const RECT& area, Coverage coverage, const PaletteColor* colors) {
  // A pending fill overwritten whole never reaches the bytes: it changed nothing.
  if (coverage == Coverage::every && isWhole(area, memory.width, memory.height)) pendingFill.reset();
  shown.reset();
  PixelView view = readable(colors);
  record(area);
  return view;
}

PixelView SurfacePixels::writableForWholeCopy(const CopyOrigin& origin, ChangedAreas& toWrite,
                                              const PaletteColor* colors) {
  pendingFill.reset();
  shown.reset();
  // Memory the program lent can change without a call: it is always written whole.
  const bool holdsIt = !lent() && history.copied && *history.copied == origin;
  toWrite = holdsIt ? history.sinceCopy : ChangedAreas(whole());
  history.stamp = newStamp();
  history.copied = origin;
  history.sinceCopy.clear();
  return memory.view(colors);
}

CopyOrigin SurfacePixels::originOf(const RECT& from, bool changingUnseen) {
  readable();
  // Bytes that change without a call are new at every copy.
  if (changingUnseen || lent()) history.stamp = newStamp();
  return {this, history.stamp, from};
}

std::optional<ChangedAreas> SurfacePixels::differencesFrom(const SurfacePixels& other) const {
  // A pending fill is a write the history does not hold yet.
  if (lent() || other.lent() || pendingFill || other.pendingFill || !history.copied || !other.history.copied ||
      !(*history.copied == *other.history.copied)) {
    return std::nullopt;
  }
  ChangedAreas differences = history.sinceCopy;
  differences.add(other.history.sinceCopy);
  return differences;
}

ChangedAreas SurfacePixels::differingRowsFrom(const SurfacePixels& other, const ChangedAreas& areas) const {
  if (pendingFill || other.pendingFill) return areas;
  return differingRows(memory.view(nullptr), other.memory.view(nullptr), areas);
}

void SurfacePixels::fill(const RECT& area, uint32_t value, bool mayWait) {
  if (isEmpty(area)) return;
  const bool ownWhole = !lent() && isWhole(area, memory.width, memory.height);
  if (mayWait && ownWhole) {
    // Not yet in the bytes: recorded when readable() writes it.
    pendingFill = value;
    shown.reset();
    history.stamp = newStamp();
    return;
  }
  const PixelView view = writable(area, Coverage::every);
  if (ownWhole) {
    fillPadded(view, value);
  } else {
    fillPixels(view, area, value);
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
  readable();
  other.readable();
  shown.reset();
  other.shown.reset();
  std::swap(memory.bytes, other.memory.bytes);
  std::swap(history, other.history);
}

void SurfacePixels::replace(SurfaceMemory other) {
  pendingFill.reset();
  shown.reset();
  memory = std::move(other);
  history = {newStamp(), std::nullopt, {}};
}

}  // namespace platform::directdraw
