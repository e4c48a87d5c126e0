// The pixels of one surface together with what is known about them beyond their bytes: a
// whole-surface fill not yet written, the runs of pixels that show under a source key, and
// which opaque copy of all of them they hold with where it was written over since. All stay
// true only if every read and write of the bytes passes through here: a read through
// readable(), which writes a pending fill first; a write through writable() or
// writableForWholeCopy(), which record it and drop the runs.
#pragma once

#include <optional>

#include "changed_areas.h"
#include "opaque_spans.h"
#include "rectangles.h"
#include "surface_memory.h"

namespace platform::directdraw {

// How much of the area given to writable() the caller writes.
enum class Coverage {
  some,   // some pixels may keep what they hold (keyed copies, locks, DCs)
  every,  // every pixel is written
};

// Pixels as they were at one moment: the source of an opaque copy, which copying the same
// again need not repeat where nothing was written since.
struct CopyOrigin {
  const void* pixels;
  uint64_t stamp;
  RECT from;
  bool operator==(const CopyOrigin& other) const {
    return pixels == other.pixels && stamp == other.stamp && from.left == other.from.left &&
           from.top == other.from.top && from.right == other.from.right && from.bottom == other.from.bottom;
  }
};

class SurfacePixels {
 public:
  explicit SurfacePixels(SurfaceMemory memory);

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

  // The pixels, to receive an opaque copy of all of them from `origin`. `toWrite` is where the
  // copy must write: all of them, unless they hold that same copy already, with only
  // `toWrite` written over since.
  PixelView writableForWholeCopy(const CopyOrigin& origin, ChangedAreas& toWrite, const PaletteColor* colors);
  // These pixels, as they are now, as the source of a copy of `from`; `changingUnseen` while
  // a lock or a DC is out on them.
  CopyOrigin originOf(const RECT& from, bool changingUnseen);

  // Where these bytes and `other`'s can differ, when both hold the same opaque copy: what was
  // written over it on each side. Null when they do not (or cannot be known to).
  std::optional<ChangedAreas> differencesFrom(const SurfacePixels& other) const;
  // `areas` narrowed to the rows in which these bytes differ from `other`'s (another buffer
  // of the same chain); all of them while a fill is pending on either side.
  ChangedAreas differingRowsFrom(const SurfacePixels& other, const ChangedAreas& areas) const;

  // Writes `value` into every pixel of `area`. A fill of the whole surface is kept pending
  // when `mayWait` (nobody can see the bytes before the next call): a frame's clear is usually
  // overwritten whole by the next copy, which then drops it unseen.
  void fill(const RECT& area, uint32_t value, bool mayWait);

  // The runs of pixels that show under `key`, made at the first keyed blit from these pixels
  // and kept until they change; null for memory the program lent.
  const OpaqueSpans* opaqueSpans(const DDCOLORKEY& key);

  // Trades owned memory with `other` (a flip): each holds what it should first, and what is
  // known about the bytes goes with them.
  void exchange(SurfacePixels& other);
  // Other memory in place of this (SetSurfaceDesc): what was known about the old goes.
  void replace(SurfaceMemory other);

 private:
  // A write into `area` happened.
  void record(const RECT& area);

  SurfaceMemory memory;
  std::optional<uint32_t> pendingFill;
  // What is known of the bytes themselves; exchanged with them.
  struct History {
    uint64_t stamp;  // new at every write: pixels with the same stamp hold the same bytes
    std::optional<CopyOrigin> copied;  // the last opaque copy of all of them
    ChangedAreas sinceCopy;            // written over that copy since
  };
  History history;
  struct KeyedSpans {
    DDCOLORKEY key;
    OpaqueSpans spans;
  };
  std::optional<KeyedSpans> shown;
};

}  // namespace platform::directdraw
