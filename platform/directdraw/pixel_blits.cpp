/*
 * Fills, copies, colour-keys, converts and stretches rectangles of pixels between views in memory.
 * The public functions at the ends of the sections choose an integer type by pixel size through
 * withPixelType and pass it to a template that walks the rows; opaque copies need no type and work
 * in bytes. Pixel addresses come from pixelAt, and typed pixels are read and written through
 * loadPixel and storePixel. Nothing here clips or checks a rectangle against its view, so callers
 * must pass areas that lie inside both. No state is kept between calls.
 */
#include "pixel_blits.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "streaming_copy.h"

namespace platform::directdraw {

namespace {

// Runs `work` with a value of the integer type that holds one pixel of `format`.
template <class Work>
void withPixelType(PixelFormat format, Work work) {
  // The value handed to `work` carries only its type, which the callers' generic lambdas recover
  // with decltype. Each lambda is therefore compiled for all three sizes and must be valid for
  // each.
  switch (bytesPerPixel(format)) {
    case 1:
      work(uint8_t{});
      break;
    case 2:
      work(uint16_t{});
      break;
    default:
      work(uint32_t{});
      break;
  }
}

// Fills and keyed rows are the hot loops of a frame: on x86-64 they get an AVX2 version, chosen
// when the program loads.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define WIDEST_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define WIDEST_VECTORS
#endif

// `x` counts units of Pixel, so a caller that uses uint8_t must already have multiplied its column
// by the pixel size. The factors are widened before multiplying, so that a large view does not
// overflow 32 bits.
template <class Pixel>
uint8_t* pixelAt(const PixelView& view, LONG x, LONG y) {
  return view.bits + static_cast<ptrdiff_t>(y) * view.pitch + static_cast<ptrdiff_t>(x) * sizeof(Pixel);
}

// Memory that a program lends need not be aligned to its pixels' size: pixels are moved
// through memcpy, which compiles to the same plain moves without assuming alignment.
template <class Pixel>
Pixel loadPixel(const uint8_t* at) {
  Pixel pixel;
  std::memcpy(&pixel, at, sizeof pixel);
  return pixel;
}

template <class Pixel>
void storePixel(uint8_t* at, Pixel pixel) {
  std::memcpy(at, &pixel, sizeof pixel);
}

// Rows that follow each other without padding form one run: a single call instead of one a row.
bool formsOneRun(const PixelView& view, const RECT& area) {
  // Only the columns, width and pitch decide; top and bottom are not looked at. A 16-bit view 640
  // wide qualifies with a pitch of 1280, but not with 1288, where 8 bytes of padding follow each
  // row.
  return area.left == 0 && area.right == view.width && view.pitch == view.width * bytesPerPixel(view.format);
}

// Long runs are stored with the processor's string stores, as memset does: they write whole
// cache lines without reading them first, which a loop of vector stores cannot (about 1.3x
// faster on a whole 800x600x16 surface). Short runs do not repay their start-up.
template <class Pixel>
WIDEST_VECTORS void fillRun(uint8_t* run, size_t count, Pixel value) {
#if defined(__GNUC__) && defined(__x86_64__)
  // The limit is in bytes, not pixels. One 800-pixel row of 16 bits is 1600 bytes and takes the
  // loop below, while a whole surface filled as one run takes the string stores.
  const size_t stringStoreBytes = 2048;
  if (count * sizeof(Pixel) >= stringStoreBytes) {
    if constexpr (sizeof(Pixel) == 1) {
      // The instruction advances the address and counts down the register, so both operands are
      // marked as read and written. The memory clobber tells the compiler that the pixels changed,
      // which the operands alone do not say. The count is in elements, matching the width of the
      // store chosen.
      asm volatile("rep stosb" : "+D"(run), "+c"(count) : "a"(value) : "memory");
    } else if constexpr (sizeof(Pixel) == 2) {
      asm volatile("rep stosw" : "+D"(run), "+c"(count) : "a"(value) : "memory");
    } else {
      asm volatile("rep stosl" : "+D"(run), "+c"(count) : "a"(value) : "memory");
    }
    return;
  }
#endif
  for (size_t i = 0; i < count; ++i) storePixel(run + i * sizeof(Pixel), value);
}

template <class Pixel>
void fillRows(const PixelView& target, const RECT& area, Pixel value) {
  if (formsOneRun(target, area)) {
    // The area spans the full width here, so rows times width is the number of pixels in the run.
    fillRun(pixelAt<Pixel>(target, 0, area.top), static_cast<size_t>(area.bottom - area.top) * target.width, value);
    return;
  }
  for (LONG y = area.top; y < area.bottom; ++y) {
    fillRun(pixelAt<Pixel>(target, area.left, y), static_cast<size_t>(area.right - area.left), value);
  }
}

// The bytes from the first pixel to the last, the padding between rows included.
size_t paddedBytes(const PixelView& view) {
  // The last row counts without its padding, which may lie beyond the memory of the view. With 3
  // pixels of 16 bits, a pitch of 8 and 2 rows this gives 8 + 6 = 14 bytes. The view must have at
  // least one row.
  return static_cast<size_t>(view.pitch) * (view.height - 1) + static_cast<size_t>(view.width) * bytesPerPixel(view.format);
}

// Written as a select so that the compiler turns it into wide compares and blends.
template <class Pixel>
WIDEST_VECTORS void copyRowKeyedExact(uint8_t* target, const uint8_t* source, LONG count, Pixel key, Pixel bits) {
  // `key` must already be masked with `bits`, or it could never equal a masked pixel. The whole
  // pixel is stored, bits outside the mask included. Where the key matches, the target's own value
  // is written back, so every target pixel in the row is stored to, even those that keep their
  // colour.
  for (LONG i = 0; i < count; ++i) {
    uint8_t* to = target + i * sizeof(Pixel);
    Pixel pixel = loadPixel<Pixel>(source + i * sizeof(Pixel));
    storePixel(to, (pixel & bits) == key ? loadPixel<Pixel>(to) : pixel);
  }
}

template <class Pixel>
WIDEST_VECTORS void copyRowKeyedRange(uint8_t* target, const uint8_t* source, LONG count, Pixel low, Pixel high,
                                      Pixel bits) {
  // Both ends of the range belong to the key. If `low` is above `high`, no pixel matches and the
  // whole row is copied.
  for (LONG i = 0; i < count; ++i) {
    uint8_t* to = target + i * sizeof(Pixel);
    Pixel pixel = loadPixel<Pixel>(source + i * sizeof(Pixel));
    Pixel keyed = pixel & bits;
    storePixel(to, keyed >= low && keyed <= high ? loadPixel<Pixel>(to) : pixel);
  }
}

// A key's range as the pixels' keyed bits compare with it.
template <class Pixel>
struct KeyRange {
  // The key is cut to the pixel's width and then masked like the pixels, so stray bits that a
  // program leaves in the key do not stop it from matching.
  KeyRange(const DDCOLORKEY& key, PixelFormat format)
      : bits(static_cast<Pixel>(keyedBits(format))),
        low(static_cast<Pixel>(static_cast<Pixel>(key.dwColorSpaceLowValue) & bits)),
        high(static_cast<Pixel>(static_cast<Pixel>(key.dwColorSpaceHighValue) & bits)) {}
  bool holds(Pixel pixel) const {
    Pixel keyed = pixel & bits;
    return keyed >= low && keyed <= high;
  }
  // The order matters: members are initialised as declared, and `low` and `high` are computed from
  // `bits`.
  Pixel bits, low, high;
};

template <class Pixel>
void copyKeyed(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area,
               const DDCOLORKEY& key) {
  KeyRange<Pixel> range(key, source.format);
  LONG width = area.right - area.left;
  for (LONG row = 0; row < area.bottom - area.top; ++row) {
    uint8_t* to = pixelAt<Pixel>(target, x, y + row);
    const uint8_t* from = pixelAt<Pixel>(source, area.left, area.top + row);
    // A key of one value needs one comparison per pixel instead of two. The ends are compared
    // after masking, so a range that differs only in ignored bits also goes this way.
    if (range.low == range.high) {
      copyRowKeyedExact(to, from, width, range.low, range.bits);
    } else {
      copyRowKeyedRange(to, from, width, range.low, range.high, range.bits);
    }
  }
}

template <class Pixel>
void copyOntoKey(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area,
                 const DDCOLORKEY& destinationKey, const std::optional<DDCOLORKEY>& sourceKey) {
  // Each key is masked by the format of the surface it is tested against: the destination key by
  // the target's, the source key by the source's. Both surfaces are read as the same Pixel type,
  // so their pixels must be of one size.
  KeyRange<Pixel> onto(destinationKey, target.format);
  std::optional<KeyRange<Pixel>> leftOut;
  if (sourceKey) leftOut.emplace(*sourceKey, source.format);
  LONG width = area.right - area.left;
  for (LONG row = 0; row < area.bottom - area.top; ++row) {
    uint8_t* to = pixelAt<Pixel>(target, x, y + row);
    const uint8_t* from = pixelAt<Pixel>(source, area.left, area.top + row);
    for (LONG i = 0; i < width; ++i) {
      Pixel pixel = loadPixel<Pixel>(from + i * sizeof(Pixel));
      uint8_t* at = to + i * sizeof(Pixel);
      // The target pixel is tested as it stands before the store: a source pixel lands only where
      // the target shows its key, and only if the source key, when given, does not leave it out.
      if (onto.holds(loadPixel<Pixel>(at)) && !(leftOut && leftOut->holds(pixel))) storePixel(at, pixel);
    }
  }
}

// Source coordinate under the centre of each target coordinate from `first` to `last`.
std::vector<LONG> sourceCoordinates(LONG targetStart, LONG targetSize, LONG sourceStart, LONG sourceSize, LONG first,
                                    LONG last) {
  std::vector<LONG> coordinates;
  coordinates.reserve(last - first);
  for (LONG t = first; t < last; ++t) {
    // Doubling keeps the half pixel of the centre in whole numbers. Stretching 2 source pixels
    // over 4 gives 1*2/8, 3*2/8, 5*2/8 and 7*2/8, so columns 0, 0, 1, 1; shrinking 4 to 2 gives
    // 1*4/4 and 3*4/4, so columns 1 and 3. For a coordinate inside the target area the result
    // stays below the source size. `last` itself is left out.
    int64_t twice = 2 * static_cast<int64_t>(t - targetStart) + 1;
    coordinates.push_back(sourceStart + static_cast<LONG>(twice * sourceSize / (2 * static_cast<int64_t>(targetSize))));
  }
  return coordinates;
}

template <class Pixel>
void stretch(const PixelView& target, const RECT& targetArea, const RECT& clip, const PixelView& source,
             const RECT& sourceArea) {
  // The scale comes from the whole target area and only the range from the clip, so a clipped
  // stretch picks the same source pixels as an unclipped one. The columns are the same for each
  // row and are worked out once.
  std::vector<LONG> columns = sourceCoordinates(targetArea.left, targetArea.right - targetArea.left, sourceArea.left,
                                                sourceArea.right - sourceArea.left, clip.left, clip.right);
  std::vector<LONG> rows = sourceCoordinates(targetArea.top, targetArea.bottom - targetArea.top, sourceArea.top,
                                             sourceArea.bottom - sourceArea.top, clip.top, clip.bottom);
  for (size_t row = 0; row < rows.size(); ++row) {
    uint8_t* to = pixelAt<Pixel>(target, clip.left, clip.top + static_cast<LONG>(row));
    // The row starts at source column 0 because `columns` already holds positions within the whole
    // source, not within its area.
    const uint8_t* from = pixelAt<Pixel>(source, 0, rows[row]);
    for (size_t column = 0; column < columns.size(); ++column) {
      storePixel(to + column * sizeof(Pixel), loadPixel<Pixel>(from + static_cast<ptrdiff_t>(columns[column]) * sizeof(Pixel)));
    }
  }
}

}  // namespace

void fillPixels(const PixelView& target, const RECT& area, uint32_t value) {
  withPixelType(target.format, [&](auto pixel) { fillRows(target, area, static_cast<decltype(pixel)>(value)); });
}

void fillPadded(const PixelView& target, uint32_t value) {
  withPixelType(target.format, [&](auto pixel) {
    // The padding is overwritten with the value too, so this suits only memory whose padding
    // belongs to the surface. fillRun takes pixels, hence the division.
    fillRun(target.bits, paddedBytes(target) / sizeof pixel, static_cast<decltype(pixel)>(value));
  });
}

namespace {

// One run of an opaque copy, streamed when the whole copy is that large.
void copyRun(uint8_t* to, const uint8_t* from, size_t bytes, bool streaming) {
  // The caller decides from the size of the whole copy, not of this run, and must call
  // finishStreaming once after the last streamed run.
  if (streaming) {
    copyStreaming(to, from, bytes);
  } else {
    std::memcpy(to, from, bytes);
  }
}

}  // namespace

void copyPadded(const PixelView& target, const PixelView& source) {
  // The size is taken from the source alone and the bytes are moved in one piece, so the target
  // must have the same pitch, width, height and pixel size. Its padding is overwritten as well.
  const size_t bytes = paddedBytes(source);
  const bool streaming = bytes >= streamingBytes;
  copyRun(target.bits, source.bits, bytes, streaming);
  if (streaming) finishStreaming();
}

void copyPixels(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area) {
  int bytes = bytesPerPixel(source.format);
  size_t rowBytes = static_cast<size_t>(area.right - area.left) * bytes;
  const LONG rows = area.bottom - area.top;
  const bool streaming = rowBytes * rows >= streamingBytes;
  // Both sides must consist of whole rows without padding. The rectangle for the target only
  // carries the width to test, so its top and bottom are equal. Between two 640x480 surfaces of 16
  // bits and pitch 1280 this is a single move of 614400 bytes.
  if (x == 0 && formsOneRun(target, {0, y, area.right - area.left, y}) && formsOneRun(source, area)) {
    copyRun(pixelAt<uint8_t>(target, 0, y), pixelAt<uint8_t>(source, 0, area.top), rowBytes * rows, streaming);
  } else {
    for (LONG row = 0; row < rows; ++row) {
      // Columns are turned into bytes here because pixelAt is used with uint8_t. Rows are moved
      // with memcpy or streamed, so source and target areas must not overlap.
      copyRun(pixelAt<uint8_t>(target, x * bytes, y + row), pixelAt<uint8_t>(source, area.left * bytes, area.top + row),
              rowBytes, streaming);
    }
  }
  if (streaming) finishStreaming();
}

void copyPixelsKeyed(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area,
                     const DDCOLORKEY& key) {
  // The type follows the source format and is used for the target as well: pixels are moved
  // unconverted, so both formats must have the same pixel size.
  withPixelType(source.format, [&](auto pixel) { copyKeyed<decltype(pixel)>(target, x, y, source, area, key); });
}

void copyPixelsOntoKey(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& area,
                       const DDCOLORKEY& destinationKey, const std::optional<DDCOLORKEY>& sourceKey) {
  withPixelType(source.format, [&](auto pixel) {
    copyOntoKey<decltype(pixel)>(target, x, y, source, area, destinationKey, sourceKey);
  });
}

bool converts(PixelFormat source, PixelFormat target) {
  bool bothXrgb = (source == PixelFormat::Argb8888 || source == PixelFormat::Xrgb8888) &&
                  (target == PixelFormat::Argb8888 || target == PixelFormat::Xrgb8888);
  // Equal formats answer false because they need no conversion, so false alone does not mean that
  // a blit is impossible. Indexed pixels convert to any other format, but nothing converts to
  // indexed.
  return source != target && (bothXrgb || (source == PixelFormat::Indexed8 && target != PixelFormat::Indexed8));
}

namespace {

// An 8-bit channel narrowed into the field `mask` names, by truncation.
uint32_t narrowed(uint8_t channel, uint32_t mask) {
  // A format without this channel has an empty mask, for which __builtin_ctz has no defined
  // result.
  if (mask == 0) return 0;
  int shift = __builtin_ctz(mask), bits = __builtin_popcount(mask);
  // For the mask 0xF800 the shift is 11 and the width 5: a channel of 200 becomes 200 >> 3 = 25,
  // stored as 0xC800. A mask wider than 8 bits would make the first shift negative.
  return (static_cast<uint32_t>(channel) >> (8 - bits)) << shift;
}

template <class Pixel>
void convertFromIndexed(const PixelView& target, const PixelView& source, const RECT& area) {
  ChannelMasks masks = channelMasks(target.format);
  Pixel colors[256] = {};
  // Each of the 256 colours is converted once, so a pixel then costs one table look-up. Without a
  // palette every index becomes black. The target's alpha bits, if it has them, are set in full,
  // and the palette's fourth byte is not used.
  for (int index = 0; index < 256; ++index) {
    PaletteColor color = source.palette ? source.palette[index] : PaletteColor{0, 0, 0, 0};
    colors[index] = static_cast<Pixel>(narrowed(color.red, masks.red) | narrowed(color.green, masks.green) |
                                       narrowed(color.blue, masks.blue) | masks.alpha);
  }
  for (LONG row = 0; row < area.bottom - area.top; ++row) {
    const uint8_t* from = pixelAt<uint8_t>(source, area.left, area.top + row);
    // The converted area starts at the target's top-left corner, wherever it lay in the source.
    uint8_t* to = pixelAt<Pixel>(target, 0, row);
    for (LONG i = 0; i < area.right - area.left; ++i) storePixel(to + i * sizeof(Pixel), colors[from[i]]);
  }
}

}  // namespace

void convertPixels(const PixelView& target, const PixelView& source, const RECT& area) {
  if (source.format == PixelFormat::Indexed8) {
    withPixelType(target.format, [&](auto pixel) { convertFromIndexed<decltype(pixel)>(target, source, area); });
    return;
  }
  // Of the pairs that `converts` accepts, only the two 32-bit formats are left here. They share
  // their colour bits, so just the alpha byte is set to opaque: 0x00123456 becomes 0xFF123456.
  for (LONG row = 0; row < area.bottom - area.top; ++row) {
    const uint8_t* from = pixelAt<uint32_t>(source, area.left, area.top + row);
    uint8_t* to = pixelAt<uint32_t>(target, 0, row);
    for (LONG i = 0; i < area.right - area.left; ++i) {
      storePixel(to + 4 * i, loadPixel<uint32_t>(from + 4 * i) | 0xFF000000u);
    }
  }
}

void stretchPixels(const PixelView& target, const RECT& targetArea, const RECT& clip, const PixelView& source,
                   const RECT& sourceArea) {
  // Each target pixel takes one source pixel without blending, so raw values, palette indices
  // included, pass through unchanged; both views must have pixels of one size.
  withPixelType(source.format,
                [&](auto pixel) { stretch<decltype(pixel)>(target, targetArea, clip, source, sourceArea); });
}

}  // namespace platform::directdraw
