#include "stretch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platform::gdi {
namespace {

// One axis of a copy: for each destination pixel on the destination canvas, the source pixel
// under its centre (-1 where that lies outside the source).
struct Axis {
  int64_t first;                   // first destination coordinate on the canvas
  std::vector<int32_t> positions;  // source coordinate for first, first + 1, ...
};

Axis sampleAxis(int32_t from, int32_t fromExtent, int32_t fromLimit, int32_t to, int32_t toExtent, int32_t toLimit) {
  int64_t fromCount = std::abs(static_cast<int64_t>(fromExtent));
  int64_t toCount = std::abs(static_cast<int64_t>(toExtent));
  bool mirrored = (fromExtent < 0) != (toExtent < 0);
  int64_t fromStart = fromExtent < 0 ? static_cast<int64_t>(from) + fromExtent : from;
  int64_t toStart = toExtent < 0 ? static_cast<int64_t>(to) + toExtent : to;
  // Only the part on the destination canvas is sampled.
  int64_t begin = std::max<int64_t>(0, -toStart), end = std::min<int64_t>(toCount, toLimit - toStart);
  Axis axis{toStart + begin, {}};
  if (end <= begin) return axis;
  axis.positions.reserve(static_cast<size_t>(end - begin));
  for (int64_t i = begin; i < end; ++i) {
    int64_t offset = (2 * i + 1) * fromCount / (2 * toCount);
    int64_t position = fromStart + (mirrored ? fromCount - 1 - offset : offset);
    axis.positions.push_back(position >= 0 && position < fromLimit ? static_cast<int32_t>(position) : -1);
  }
  return axis;
}

// Pixels mean the same in both: equal channel fields, or equal colour tables.
bool sameLayout(const Canvas& a, const Canvas& b) {
  if (a.bitCount != b.bitCount) return false;
  if (a.bitCount <= 8) {
    if (a.paletteSize != b.paletteSize) return false;
    for (int i = 0; i < a.paletteSize; ++i) {
      const PaletteRgb &x = a.palette[i], &y = b.palette[i];
      if (x.red != y.red || x.green != y.green || x.blue != y.blue) return false;
    }
    return true;
  }
  auto same = [](const ChannelField& x, const ChannelField& y) { return x.shift == y.shift && x.bits == y.bits; };
  return same(a.red, b.red) && same(a.green, b.green) && same(a.blue, b.blue);
}

// Maps source pixels to destination pixels, remembering recent answers: nearest-colour
// matching into a palette is costly per pixel.
class PixelConverter {
 public:
  PixelConverter(const Canvas& source, const Canvas& destination)
      : source(source), destination(destination), rawCopy(sameLayout(source, destination)) {
    if (source.bitCount <= 8 && !rawCopy) {
      for (int i = 0; i < (1 << source.bitCount); ++i)
        indexed[i] = rawOfColor(destination, colorOfRaw(source, static_cast<uint32_t>(i)));
    }
  }

  uint32_t operator()(uint32_t raw) {
    if (rawCopy) return raw;
    if (source.bitCount <= 8) return indexed[raw];
    COLORREF color = colorOfRaw(source, raw);
    if (destination.bitCount > 8) return rawOfColor(destination, color);
    Remembered& slot = remembered[(color ^ color >> 11 ^ color >> 17) % kRemembered];
    if (!slot.valid || slot.color != color) slot = {true, color, rawOfColor(destination, color)};
    return slot.raw;
  }

 private:
  struct Remembered {
    bool valid;
    COLORREF color;
    uint32_t raw;
  };
  static constexpr size_t kRemembered = 4093;

  const Canvas& source;
  const Canvas& destination;
  const bool rawCopy;
  uint32_t indexed[256] = {};
  std::vector<Remembered> remembered = std::vector<Remembered>(kRemembered);
};

}  // namespace

void stretchCopy(const Canvas& source, const Extent& from, const Canvas& destination, const Extent& to) {
  if (from.width == 0 || from.height == 0 || to.width == 0 || to.height == 0) return;
  Axis columns = sampleAxis(from.x, from.width, source.width, to.x, to.width, destination.width);
  Axis rows = sampleAxis(from.y, from.height, source.height, to.y, to.height, destination.height);
  PixelConverter convert(source, destination);
  for (size_t row = 0; row < rows.positions.size(); ++row) {
    if (rows.positions[row] < 0) continue;
    int32_t y = static_cast<int32_t>(rows.first + static_cast<int64_t>(row));
    for (size_t column = 0; column < columns.positions.size(); ++column) {
      if (columns.positions[column] < 0) continue;
      int32_t x = static_cast<int32_t>(columns.first + static_cast<int64_t>(column));
      writeRaw(destination, x, y, convert(readRaw(source, columns.positions[column], rows.positions[row])));
    }
  }
}

}  // namespace platform::gdi
