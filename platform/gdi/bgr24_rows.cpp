/*
 * Turns rows of 24-bit pixels into 5-6-5 or 32-bit ones. Each row function first offers the row to
 * a vector routine, where both the build and the processor have one, and gets back how many pixels
 * it finished, a multiple of eight. The plain loop goes on from that count, so it does the tail,
 * or the whole row when no vector routine ran. One row may be made by both, so the two ways must
 * agree on every bit of a pixel.
 */
#include "bgr24_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BGR24_SHUFFLES 1
#endif

namespace platform::gdi {
namespace {

#ifdef BGR24_SHUFFLES
// Eight pixels a step, read as two overlapping blocks of 16 bytes: the first holds pixels 0 to
// 4, the one from byte 8 pixels 5 to 7 in its last nine bytes. Answers the pixels done.
__attribute__((target("ssse3"))) size_t shuffledTo565(const uint8_t* from, uint8_t* to, size_t count) {
  // Per 16-bit lane: red above green, and blue alone.
  const __m128i redGreenFirst = _mm_setr_epi8(1, 2, 4, 5, 7, 8, 10, 11, 13, 14, -1, -1, -1, -1, -1, -1);
  // Indices here count from byte 8 of the step: pixel 5 has its blue at byte 15, which is 7 in
  // this block, with green at 8 and red at 9. An index of -1 gives a zero byte, so the two halves
  // can be joined with OR.
  const __m128i redGreenLast = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 8, 9, 11, 12, 14, 15);
  const __m128i blueFirst = _mm_setr_epi8(0, -1, 3, -1, 6, -1, 9, -1, 12, -1, -1, -1, -1, -1, -1, -1);
  const __m128i blueLast = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 7, -1, 10, -1, 13, -1);
  // Green sits in the low byte of its lane: 0xFC keeps its top six bits, and the shift by 3 puts
  // them at bits 5 to 10, so 255 becomes 0x07E0. Red's top five bits are already in place.
  const __m128i redBits = _mm_set1_epi16(static_cast<short>(0xF800)), greenBits = _mm_set1_epi16(0x00FC);
  size_t done = 0;
  // The second load ends at byte 24 of the step, the end of its eighth pixel, so a full step reads
  // nothing past the row.
  for (; done + 8 <= count; done += 8, from += 24, to += 16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
    const __m128i redGreen = _mm_or_si128(_mm_shuffle_epi8(first, redGreenFirst), _mm_shuffle_epi8(last, redGreenLast));
    const __m128i blue = _mm_or_si128(_mm_shuffle_epi8(first, blueFirst), _mm_shuffle_epi8(last, blueLast));
    const __m128i pixels = _mm_or_si128(_mm_or_si128(_mm_and_si128(redGreen, redBits),
                                                     _mm_slli_epi16(_mm_and_si128(redGreen, greenBits), 3)),
                                        _mm_srli_epi16(blue, 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), pixels);
  }
  return done;
}

__attribute__((target("ssse3"))) size_t shuffledToXrgb(const uint8_t* from, uint8_t* to, size_t count) {
  const __m128i first = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  // Pixel 4 starts at byte 12, which is index 4 of the block loaded from byte 8.
  const __m128i last = _mm_setr_epi8(4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
  size_t done = 0;
  for (; done + 8 <= count; done += 8, from += 24, to += 32) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_shuffle_epi8(low, first));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), _mm_shuffle_epi8(high, last));
  }
  return done;
}

const bool shuffles = __builtin_cpu_supports("ssse3");
#endif

}  // namespace

void bgr24RowTo565(const uint8_t* from, uint8_t* to, size_t count) {
  size_t done = 0;
#ifdef BGR24_SHUFFLES
  if (shuffles) done = shuffledTo565(from, to, count);
#endif
  for (; done < count; ++done) {
    const uint16_t pixel = rgb565OfBgr24(from + 3 * done);
    to[2 * done] = static_cast<uint8_t>(pixel);
    to[2 * done + 1] = static_cast<uint8_t>(pixel >> 8);
  }
}

void bgr24RowToXrgb(const uint8_t* from, uint8_t* to, size_t count) {
  size_t done = 0;
#ifdef BGR24_SHUFFLES
  if (shuffles) done = shuffledToXrgb(from, to, count);
#endif
  for (; done < count; ++done) {
    const uint32_t pixel = xrgbOfBgr24(from + 3 * done);
    for (int byte = 0; byte < 4; ++byte) to[4 * done + byte] = static_cast<uint8_t>(pixel >> (8 * byte));
  }
}

}  // namespace platform::gdi
