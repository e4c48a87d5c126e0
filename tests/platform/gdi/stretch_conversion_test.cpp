// stretchCopy converts whole rows at once; every pixel must still be what reading the source
// pixel's colour and matching it into the destination gives, for every pair of formats, at
// 1:1, scaled, mirrored and partly off the destination.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "stretch.h"

namespace platform::gdi {
namespace {

// stretchCopy is compared with a slow reference that computes each destination pixel separately.
// OwnedCanvas supplies pseudo-random pixels and palettes, sampled maps a destination coordinate to
// a source one, and copyPixelByPixel uses it to build the expected picture. The test runs both
// copies from one source into two identically seeded destinations and compares their memory.
struct FormatCase {
  const char* name;
  int bitCount;
  uint32_t redMask, greenMask, blueMask;  // for 16 and 32 bits
  int paletteSize;                        // for up to 8 bits
};

// The 8-bit source has 200 entries, yet its random bytes can hold indices up to 255, and both
// paths must agree on those as well.
const FormatCase sourceFormats[] = {
    {"1-bit", 1, 0, 0, 0, 2},
    {"4-bit", 4, 0, 0, 0, 16},
    {"8-bit", 8, 0, 0, 0, 200},
    {"16-bit 5-5-5", 16, 0x7C00, 0x03E0, 0x001F, 0},
    {"16-bit 5-6-5", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"24-bit", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"32-bit", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"32-bit 10-10-10", 32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0},
};

const FormatCase destinationFormats[] = {
    {"8-bit", 8, 0, 0, 0, 16},
    {"16-bit 5-6-5", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"24-bit", 24, 0xFF0000, 0x00FF00, 0x0000FF, 0},
    {"32-bit", 32, 0xFF0000, 0x00FF00, 0x0000FF, 0},
};

// Pixel memory behind a canvas; bottom-up rows when asked.
struct OwnedCanvas {
  OwnedCanvas(const FormatCase& format, int32_t width, int32_t height, bool bottomUp, uint32_t seed) {
    // Rows are padded to 4 bytes: 13 pixels of 24 bits take 39 bytes and get a stride of 40.
    int32_t stride = (width * format.bitCount + 31) / 32 * 4;
    memory.resize(static_cast<size_t>(stride) * height);
    uint32_t state = seed;
    // The sequence depends only on the seed, so equal format, size and seed give equal memory and
    // palettes.
    for (uint8_t& byte : memory) byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 16);
    canvas.width = width;
    canvas.height = height;
    canvas.bitCount = format.bitCount;
    // A bottom-up canvas starts at the last row in memory and steps backwards, so the height must
    // be at least 1.
    canvas.topRow = bottomUp ? memory.data() + static_cast<size_t>(stride) * (height - 1) : memory.data();
    canvas.rowStep = bottomUp ? -stride : stride;
    canvas.red = channelFieldOf(format.redMask);
    canvas.green = channelFieldOf(format.greenMask);
    canvas.blue = channelFieldOf(format.blueMask);
    canvas.paletteSize = format.paletteSize;
    for (int i = 0; i < format.paletteSize; ++i) {
      state = state * 1103515245u + 12345u;
      canvas.palette[i] = {static_cast<uint8_t>(state >> 8), static_cast<uint8_t>(state >> 16),
                           static_cast<uint8_t>(state >> 24)};
    }
  }

  // canvas.topRow points into this buffer, so resizing it would leave the canvas dangling, and a
  // copied OwnedCanvas would still address the original's pixels.
  std::vector<uint8_t> memory;
  Canvas canvas;
};

// The source coordinate under the centre of destination pixel `i` of the extent, or -1.
int32_t sampled(int64_t i, int32_t from, int32_t fromExtent, int32_t fromLimit, int32_t toExtent) {
  // toExtent must not be zero, as it becomes a divisor; the loops in copyPixelByPixel do not run
  // for a zero extent.
  int64_t fromCount = std::abs(fromExtent), toCount = std::abs(toExtent);
  // A negative extent ends just before its start coordinate: from 13 with extent -13 covers 0 to
  // 12.
  int64_t fromStart = fromExtent < 0 ? from + fromExtent : from;
  // This is (i + 0.5) * fromCount / toCount, doubled to stay in integers. Enlarging 6 to 19, pixel
  // 9 gives 19 * 6 / 38 = 3.
  int64_t offset = (2 * i + 1) * fromCount / (2 * toCount);
  // Only differing signs mirror; two negative extents cancel out.
  int64_t position = fromStart + (((fromExtent < 0) != (toExtent < 0)) ? fromCount - 1 - offset : offset);
  return position >= 0 && position < fromLimit ? static_cast<int32_t>(position) : -1;
}

// The plain path: one pixel at a time through the colour it shows; between formats whose
// pixels mean the same, the raw value as it is.
void copyPixelByPixel(const Canvas& source, const Extent& from, const Canvas& destination, const Extent& to,
                      bool sameFormat) {
  int32_t toLeft = to.width < 0 ? to.x + to.width : to.x, toTop = to.height < 0 ? to.y + to.height : to.y;
  for (int64_t j = 0; j < std::abs(to.height); ++j) {
    int32_t sourceY = sampled(j, from.y, from.height, source.height, to.height);
    for (int64_t i = 0; i < std::abs(to.width); ++i) {
      int32_t sourceX = sampled(i, from.x, from.width, source.width, to.width);
      int32_t x = toLeft + static_cast<int32_t>(i), y = toTop + static_cast<int32_t>(j);
      // Skipped pixels keep their random fill, which stretchCopy must leave alone too.
      if (sourceX < 0 || sourceY < 0 || !destination.contains(x, y)) continue;
      uint32_t raw = readRaw(source, sourceX, sourceY);
      // The raw value also carries bits outside the channel masks, such as the top byte at 32
      // bits, which a trip through the colour would not preserve.
      writeRaw(destination, x, y, sameFormat ? raw : rawOfColor(destination, colorOfRaw(source, raw)));
    }
  }
}

struct GeometryCase {
  const char* name;
  Extent from, to;
};

// In the last case source columns -3 to -1 and row -1 do not exist and the copy overruns the 15 x
// 9 destination, so only columns 11 to 14 of rows 5 to 8 change.
const GeometryCase geometries[] = {
    {"1:1", {0, 0, 13, 7}, {0, 0, 13, 7}},
    {"offset part", {3, 2, 7, 4}, {5, 1, 7, 4}},
    {"enlarged", {1, 1, 6, 3}, {0, 0, 19, 9}},
    {"shrunk", {0, 0, 13, 7}, {2, 1, 5, 3}},
    {"mirrored", {0, 0, 13, 7}, {13, 0, -13, 7}},
    {"both the other way, 1:1", {13, 7, -13, -7}, {13, 7, -13, -7}},
    {"partly off both", {-3, -1, 13, 7}, {8, 4, 13, 7}},
};

TEST(StretchCopy, EveryFormatPairAndGeometryGivesWhatPixelByPixelMatchingGives) {
  for (const FormatCase& sourceFormat : sourceFormats) {
    for (const FormatCase& destinationFormat : destinationFormats) {
      for (const GeometryCase& geometry : geometries) {
        for (bool bottomUp : {false, true}) {
          SCOPED_TRACE(std::string(sourceFormat.name) + " to " + destinationFormat.name + ", " + geometry.name +
                       (bottomUp ? ", bottom-up" : ""));
          OwnedCanvas source(sourceFormat, 13, 7, bottomUp, 1);
          OwnedCanvas fast(destinationFormat, 15, 9, !bottomUp, 2);
          OwnedCanvas plain(destinationFormat, 15, 9, !bottomUp, 2);
          stretchCopy(source.canvas, geometry.from, fast.canvas, geometry.to);
          // Equal names are not enough up to 8 bits: the two 8-bit formats have different
          // palettes, so an index must be matched by colour.
          bool sameFormat = std::string(sourceFormat.name) == destinationFormat.name && sourceFormat.bitCount > 8;
          copyPixelByPixel(source.canvas, geometry.from, plain.canvas, geometry.to, sameFormat);
          // Whole buffers are compared, so a write into row padding or outside the target extent
          // also fails.
          EXPECT_EQ(fast.memory, plain.memory);
        }
      }
    }
  }
}

// Same-size rows from 24 bits, as every picture load copies them, run in blocks of pixels with
// a tail: every width up to a few blocks, from every source column of a block.
TEST(StretchCopy, SameSizeRowsFrom24BitsOfEveryWidthAndStart) {
  const FormatCase& source24 = sourceFormats[5];
  for (const FormatCase& destinationFormat : {destinationFormats[1], destinationFormats[3]}) {
    for (int32_t width = 1; width <= 70; ++width) {
      for (int32_t start = 0; start < 4; ++start) {
        SCOPED_TRACE(std::string(destinationFormat.name) + ", " + std::to_string(width) + " wide from column " +
                     std::to_string(start));
        OwnedCanvas source(source24, start + width, 3, true, 3);
        OwnedCanvas fast(destinationFormat, width + 2, 3, false, 4);
        OwnedCanvas plain(destinationFormat, width + 2, 3, false, 4);
        const Extent from{start, 0, width, 3}, to{1, 0, width, 3};
        stretchCopy(source.canvas, from, fast.canvas, to);
        copyPixelByPixel(source.canvas, from, plain.canvas, to, false);
        EXPECT_EQ(fast.memory, plain.memory);
      }
    }
  }
}

}  // namespace
}  // namespace platform::gdi
