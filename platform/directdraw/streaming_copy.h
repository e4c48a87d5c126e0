// Copies far larger than the caches hold: stores that go around the caches, so that the
// target's lines are not read in first only to be overwritten, and what the rest of the
// program uses stays cached. About 1.3x faster than memcpy's cached stores on a 3200x2400x16
// copy; slower while the copy still fits in the last-level cache.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::directdraw {

// A blit writing at least this much streams its long runs: beyond a quarter of a large
// last-level cache (32 MiB) the source, the target and everything else no longer stay in it.
constexpr size_t streamingBytes = size_t{8} << 20;

// Copies `bytes` as memcpy does, with the whole cache lines of the target streamed where the
// processor can. finishStreaming() orders the streamed stores before later ones: call it once
// after the last copy of a blit.
void copyStreaming(uint8_t* to, const uint8_t* from, size_t bytes);
void finishStreaming();

}  // namespace platform::directdraw
