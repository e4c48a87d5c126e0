/*
 * Copies long runs with SSE2 stores that bypass the caches, or with plain memcpy where those are
 * not built in. The fence is left to finishStreaming(), so that many runs can share one.
 */
#include "streaming_copy.h"

#include <cstring>

#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
#include <emmintrin.h>
#define STREAMING_STORES 1
#endif

namespace platform::directdraw {

#ifdef STREAMING_STORES

void copyStreaming(uint8_t* to, const uint8_t* from, size_t bytes) {
  // Only whole lines are streamed: a line written partly around the cache and partly through
  // it costs more than either.
  const size_t line = 64;
  // Bytes up to the next line boundary: an address 16 past one gives 48, and the outer remainder
  // turns 64 into 0 for an aligned one.
  const size_t head = (line - reinterpret_cast<uintptr_t>(to) % line) % line;
  if (bytes < head + line) {
    std::memcpy(to, from, bytes);
    return;
  }
  std::memcpy(to, from, head);
  to += head;
  from += head;
  bytes -= head;
  for (; bytes >= line; bytes -= line, to += line, from += line) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
    // These stores need a target aligned to 16 bytes, which the head copy ensured; the source may
    // lie anywhere.
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), a);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 16), b);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 32), c);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to + 48), d);
  }
  std::memcpy(to, from, bytes);
}

void finishStreaming() { _mm_sfence(); }

#else

void copyStreaming(uint8_t* to, const uint8_t* from, size_t bytes) { std::memcpy(to, from, bytes); }

void finishStreaming() {}

#endif

}  // namespace platform::directdraw
