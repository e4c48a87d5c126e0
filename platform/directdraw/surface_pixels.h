// The pixels of one surface together with what is known about them beyond their bytes: a
// whole-surface fill not yet written, and the runs of pixels that show under a source key.
// Both stay true only if every read and write of the bytes passes through here: a read
// through readable(), which writes a pending fill first; a write through writable(), which
// also drops the runs.
#pragma once

#include <optional>

#include "opaque_spans.h"
#include "rectangles.h"
#include "surface_memory.h"

namespace platform::directdraw {

// How much of the area given to writable() the caller writes.
enum class Coverage {
  some,   // some pixels may keep what they hold (keyed copies, locks, DCs)
  every,  // every pixel is written
};

class SurfacePixels {
 public:
  explicit SurfacePixels(SurfaceMemory memory) : memory(std::move(memory)) {}

  int32_t width() const { return memory.width; }
  int32_t height() const { return memory.height; }
  int32_t pitch() const { return memory.pitch; }
  PixelFormat format() const { return memory.format; }
  RECT whole() const { return wholeRect(memory.width, memory.height); }
  // The memory is the program's (DDSD_LPSURFACE): it can change without a call.
  bool lent() const { return memory.clientBits != nullptr; }
  // The same bytes as `other`'s: the same surface, or memory the program lent to both.
  bool sharesBytesWith(const SurfacePixels& other) const { return memory.bits() == other.memory.bits(); }

  // The pixels as they are, to read. `colors` goes into the view (8-bit pixels only).
  PixelView readable(const PaletteColor* colors = nullptr);
  // The pixels, to write inside `area`: the one place a write is recorded. A pending fill is
  // written first, unless the caller writes every pixel of the whole surface.
  PixelView writable(const RECT& area, Coverage coverage, const PaletteColor* colors = nullptr);

  // Writes `value` into every pixel of `area`. A fill of the whole surface is kept pending
  // when `mayWait` (nobody can see the bytes before the next call): a frame's clear is usually
  // overwritten whole by the next copy, which then drops it unseen.
  void fill(const RECT& area, uint32_t value, bool mayWait);

  // The runs of pixels that show under `key`, made at the first keyed blit from these pixels
  // and kept until they change; null for memory the program lent.
  const OpaqueSpans* opaqueSpans(const DDCOLORKEY& key);

  // Trades owned memory with `other` (a flip): each holds what it should first.
  void exchange(SurfacePixels& other);
  // Other memory in place of this (SetSurfaceDesc): what was known about the old goes.
  void replace(SurfaceMemory other);

 private:
  SurfaceMemory memory;
  std::optional<uint32_t> pendingFill;
  struct KeyedSpans {
    DDCOLORKEY key;
    OpaqueSpans spans;
  };
  std::optional<KeyedSpans> shown;
};

}  // namespace platform::directdraw
