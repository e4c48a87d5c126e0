#include "stretch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bgr24_rows.h"
#include "raster_operation.h"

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

// Maps source pixels to destination pixels exactly as colorOfRaw then rawOfColor would. Into
// channel fields that is a table per source channel; into a palette, nearest-colour matching,
// costly per pixel, so recent answers are remembered.
class PixelConverter {
 public:
  PixelConverter(const Canvas& source, const Canvas& destination)
      : source(source), destination(destination), mode(modeFor(source, destination)) {
    if (mode == Mode::Indexed) {
      for (int i = 0; i < (1 << source.bitCount); ++i)
        indexed[i] = rawOfColor(destination, colorOfRaw(source, static_cast<uint32_t>(i)));
    }
    if (mode == Mode::Channels) {
      const ChannelField* fields[3] = {&source.red, &source.green, &source.blue};
      for (int c = 0; c < 3; ++c) {
        channels[c].shift = fields[c]->shift;
        channels[c].mask = (1u << fields[c]->bits) - 1;
        for (uint32_t value = 0; value < (1u << fields[c]->bits); ++value) {
          // The colour with only this channel set; rawOfColor narrows each channel on its own.
          COLORREF alone = colorOfRaw(source, value << fields[c]->shift) & (0xFFu << (8 * c));
          channels[c].raw[value] = rawOfColor(destination, alone);
        }
      }
    }
  }

  // Converts `count` raw source pixels in place.
  void convertRow(uint32_t* pixels, size_t count) {
    switch (mode) {
      case Mode::Raw:
        return;
      case Mode::Indexed:
        for (size_t i = 0; i < count; ++i) pixels[i] = indexed[pixels[i]];
        return;
      case Mode::Channels:
        for (size_t i = 0; i < count; ++i) {
          uint32_t raw = pixels[i];
          pixels[i] = channels[0].of(raw) | channels[1].of(raw) | channels[2].of(raw);
        }
        return;
      case Mode::Matched:
        for (size_t i = 0; i < count; ++i) pixels[i] = matched(pixels[i]);
        return;
    }
  }

 private:
  enum class Mode { Raw, Indexed, Channels, Matched };

  static Mode modeFor(const Canvas& source, const Canvas& destination) {
    if (sameLayout(source, destination) && !destination.matchesBackground) return Mode::Raw;
    if (source.bitCount <= 8) return Mode::Indexed;
    bool narrowChannels = source.red.bits <= 8 && source.green.bits <= 8 && source.blue.bits <= 8;
    if (destination.bitCount > 8 && narrowChannels) return Mode::Channels;
    return Mode::Matched;
  }

  uint32_t matched(uint32_t raw) {
    COLORREF color = colorOfRaw(source, raw);
    if (destination.bitCount > 8) return rawOfColor(destination, color);
    Remembered& slot = remembered[(color ^ color >> 11 ^ color >> 17) % kRemembered];
    if (!slot.valid || slot.color != color) slot = {true, color, rawOfColor(destination, color)};
    return slot.raw;
  }

  struct ChannelTable {
    int shift = 0;
    uint32_t mask = 0;  // the channel's bits once shifted down; 0 for a channel the format lacks
    uint32_t raw[256] = {};
    uint32_t of(uint32_t pixel) const { return raw[(pixel >> shift) & mask]; }
  };
  struct Remembered {
    bool valid;
    COLORREF color;
    uint32_t raw;
  };
  static constexpr size_t kRemembered = 4093;

  const Canvas& source;
  const Canvas& destination;
  const Mode mode;
  uint32_t indexed[256] = {};
  ChannelTable channels[3];
  std::vector<Remembered> remembered = std::vector<Remembered>(mode == Mode::Matched ? kRemembered : 0);
};

// Raw pixels of one source row at the given columns.
void gatherRow(const Canvas& canvas, int32_t y, const int32_t* columns, size_t count, uint32_t* out) {
  const uint8_t* row = canvas.topRow + canvas.rowStep * y;
  switch (canvas.bitCount) {
    case 8:
      for (size_t i = 0; i < count; ++i) out[i] = row[columns[i]];
      return;
    case 16:
      for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = row + 2 * columns[i];
        out[i] = p[0] | p[1] << 8;
      }
      return;
    case 24:
      for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = row + 3 * columns[i];
        out[i] = p[0] | p[1] << 8 | p[2] << 16;
      }
      return;
    case 32:
      for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = row + 4 * columns[i];
        out[i] = p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
      }
      return;
    default:
      for (size_t i = 0; i < count; ++i) out[i] = readRaw(canvas, columns[i], y);
  }
}

// Rows of 16 and 32 bits need not be aligned in a DIB: stored as bytes, in the platform's order.
template <class Value>
void storeLittleEndian(uint8_t* at, Value value) {
  for (size_t b = 0; b < sizeof value; ++b) at[b] = static_cast<uint8_t>(value >> (8 * b));
}

// Writes `count` raw pixels into a destination row from column x on.
void storeRow(const Canvas& canvas, int32_t x, int32_t y, const uint32_t* pixels, size_t count) {
  uint8_t* row = canvas.topRow + canvas.rowStep * y;
  int bytes = canvas.bitCount / 8;
  if (canvas.bitCount < 8) {
    for (size_t i = 0; i < count; ++i) writeRaw(canvas, x + static_cast<int32_t>(i), y, pixels[i]);
    return;
  }
  uint8_t* p = row + static_cast<ptrdiff_t>(x) * bytes;
  switch (bytes) {
    case 1:
      for (size_t i = 0; i < count; ++i) p[i] = static_cast<uint8_t>(pixels[i]);
      return;
    case 2:
      for (size_t i = 0; i < count; ++i) storeLittleEndian(p + 2 * i, static_cast<uint16_t>(pixels[i]));
      return;
    case 4:
      for (size_t i = 0; i < count; ++i) storeLittleEndian(p + 4 * i, pixels[i]);
      return;
    default:
      for (size_t i = 0; i < count; ++i, p += 3) {
        p[0] = static_cast<uint8_t>(pixels[i]);
        p[1] = static_cast<uint8_t>(pixels[i] >> 8);
        p[2] = static_cast<uint8_t>(pixels[i] >> 16);
      }
  }
}

bool hasFields(const Canvas& canvas, int bitCount, ChannelField red, ChannelField green, ChannelField blue) {
  auto same = [](const ChannelField& x, const ChannelField& y) { return x.shift == y.shift && x.bits == y.bits; };
  return canvas.bitCount == bitCount && same(canvas.red, red) && same(canvas.green, green) && same(canvas.blue, blue);
}

// Scaled rows: destination pixel i shows source column columns[i].
void sampledBgr24To565(const uint8_t* from, uint8_t* to, const int32_t* columns, size_t count) {
  for (size_t i = 0; i < count; ++i, to += 2) storeLittleEndian(to, rgb565OfBgr24(from + 3 * columns[i]));
}

void sampledBgr24ToXrgb(const uint8_t* from, uint8_t* to, const int32_t* columns, size_t count) {
  for (size_t i = 0; i < count; ++i, to += 4) storeLittleEndian(to, xrgbOfBgr24(from + 3 * columns[i]));
}

// The pair every picture load meets, a 24-bit DIB into a 5-6-5 or XRGB8888 surface, in one
// pass with the fields fixed: GDI's truncation of each channel, as rawOfColor does it. A
// same-size copy (`consecutive` columns) reads its row straight, with no table to look up.
// False for any other pair.
bool copyRowFromBgr24(const Canvas& source, int32_t sourceY, const int32_t* columns, size_t count, bool consecutive,
                      const Canvas& destination, int32_t x, int32_t y) {
  if (!hasFields(source, 24, {16, 8}, {8, 8}, {0, 8})) return false;
  const uint8_t* from = source.topRow + source.rowStep * sourceY;
  uint8_t* to = destination.topRow + destination.rowStep * y;
  const uint8_t* straight = from + 3 * static_cast<ptrdiff_t>(columns[0]);
  if (hasFields(destination, 16, {11, 5}, {5, 6}, {0, 5})) {
    to += 2 * static_cast<ptrdiff_t>(x);
    consecutive ? bgr24RowTo565(straight, to, count) : sampledBgr24To565(from, to, columns, count);
    return true;
  }
  if (hasFields(destination, 32, {16, 8}, {8, 8}, {0, 8})) {
    to += 4 * static_cast<ptrdiff_t>(x);
    consecutive ? bgr24RowToXrgb(straight, to, count) : sampledBgr24ToXrgb(from, to, columns, count);
    return true;
  }
  return false;
}

// The run of destination columns whose source lies inside the source: sampling is monotonic,
// so the columns outside it sit at either end.
void trimOutside(Axis& axis) {
  auto& positions = axis.positions;
  auto first = std::find_if(positions.begin(), positions.end(), [](int32_t p) { return p >= 0; });
  auto last = std::find_if(positions.rbegin(), positions.rend(), [](int32_t p) { return p >= 0; }).base();
  if (first >= last) {
    positions.clear();
    return;
  }
  axis.first += first - positions.begin();
  positions = std::vector<int32_t>(first, last);
}

// Combines a row of raw values (the source's, converted) with the destination's row under it,
// and with the brush.
class RowCombiner {
 public:
  RowCombiner(const Canvas& destination, int32_t x, size_t count, const PixelPaint* pattern)
      : destination(destination), pattern(pattern), columns(count) {
    for (size_t i = 0; i < count; ++i) columns[i] = x + static_cast<int32_t>(i);
    held.resize(count);
  }

  void withDestination(int32_t y, DWORD rop, uint32_t* pixels) {
    gatherRow(destination, y, columns.data(), columns.size(), held.data());
    for (size_t i = 0; i < columns.size(); ++i) {
      uint32_t brush = 0;
      if (pattern && !rawAt(*pattern, columns[i], y, brush)) pixels[i] = held[i];
      else pixels[i] = applyRop(rop, brush, pixels[i], held[i]);
    }
  }

 private:
  const Canvas& destination;
  const PixelPaint* pattern;
  std::vector<int32_t> columns;
  std::vector<uint32_t> held;
};

}  // namespace

void stretchCopy(const Canvas& source, const Extent& from, const Canvas& destination, const Extent& to,
                 DWORD rop, const PixelPaint* pattern) {
  if (from.width == 0 || from.height == 0 || to.width == 0 || to.height == 0) return;
  Axis columns = sampleAxis(from.x, from.width, source.width, to.x, to.width, destination.width);
  Axis rows = sampleAxis(from.y, from.height, source.height, to.y, to.height, destination.height);
  trimOutside(columns);
  if (columns.positions.empty()) return;
  PixelConverter convert(source, destination);
  std::vector<uint32_t> pixels(columns.positions.size());
  int32_t x = static_cast<int32_t>(columns.first);
  bool copies = rop == SRCCOPY;
  RowCombiner combine(destination, x, pixels.size(), pattern);
  // Same width, same direction: each destination column takes the next source column.
  const bool consecutive = from.width == to.width;
  for (size_t row = 0; row < rows.positions.size(); ++row) {
    if (rows.positions[row] < 0) continue;
    int32_t y = static_cast<int32_t>(rows.first + static_cast<int64_t>(row));
    if (copies && copyRowFromBgr24(source, rows.positions[row], columns.positions.data(), pixels.size(), consecutive,
                                   destination, x, y)) {
      continue;
    }
    gatherRow(source, rows.positions[row], columns.positions.data(), pixels.size(), pixels.data());
    convert.convertRow(pixels.data(), pixels.size());
    if (!copies) combine.withDestination(y, rop, pixels.data());
    storeRow(destination, x, y, pixels.data(), pixels.size());
  }
}

}  // namespace platform::gdi
