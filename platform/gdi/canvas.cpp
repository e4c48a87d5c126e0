/*
 * Moves pixels between memory and COLORREF in two steps: readRaw and writeRaw fetch and store a
 * pixel's number at its bit depth, while colorOfRaw and rawOfColor translate that number through
 * the palette or the channel fields. With the steps apart, a caller can store a raw value and
 * still learn which colour it shows. The pixel functions do not check x and y, so callers test
 * Canvas::contains first.
 */
#include "canvas.h"

namespace platform::gdi {
namespace {

// Widens an n-bit channel to 8 bits by repeating its bits, as GDI reads 5-6-5 pixels.
uint8_t widen(uint32_t value, int bits) {
  if (bits <= 0) return 0;
  if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
  // For 5 bits and the value 22 the shifts are 3 and -2: 22 << 3 is 176 and 22 >> 2 is 5, together
  // 181. A full channel thus widens to 255, which one left shift would not reach.
  uint32_t out = 0;
  for (int position = 8 - bits; position > -bits; position -= bits)
    out |= position >= 0 ? value << position : value >> -position;
  return static_cast<uint8_t>(out);
}

uint32_t narrow(uint8_t channel, const ChannelField& field) {
  if (field.bits <= 0) return 0;
  // Truncates instead of rounding, so a widened channel narrows back to the value it came from:
  // 181 in 5 bits is 181 >> 3, again 22.
  uint32_t value = field.bits >= 8 ? static_cast<uint32_t>(channel) << (field.bits - 8) : channel >> (8 - field.bits);
  return value << field.shift;
}

uint8_t channelOf(uint32_t raw, const ChannelField& field) {
  // Shifting a 32-bit value by 32 is undefined, so that width gets its mask directly.
  uint32_t mask = field.bits >= 32 ? 0xFFFFFFFFu : (1u << field.bits) - 1;
  return widen((raw >> field.shift) & mask, field.bits);
}

uint32_t nearestPaletteIndex(const Canvas& canvas, COLORREF color) {
  int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
  uint32_t best = 0;
  int bestDistance = 1 << 30;
  for (int i = 0; i < canvas.paletteSize; ++i) {
    const PaletteRgb& entry = canvas.palette[i];
    int dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
    int distance = dr * dr + dg * dg + db * db;
    // Strictly nearer, so the lowest index wins among equal entries; an empty palette leaves index
    // 0.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<uint32_t>(i);
      if (distance == 0) break;
    }
  }
  return best;
}

}  // namespace

ChannelField channelFieldOf(uint32_t mask) {
  ChannelField field;
  // A zero mask has no set bit to end the next loop. The mask 0xF800 gives shift 11 and 5 bits.
  if (mask == 0) return field;
  while (!(mask & 1)) {
    mask >>= 1;
    ++field.shift;
  }
  while (mask & 1) {
    mask >>= 1;
    ++field.bits;
  }
  return field;
}

uint32_t readRaw(const Canvas& canvas, int32_t x, int32_t y) {
  const uint8_t* row = canvas.topRow + canvas.rowStep * y;
  switch (canvas.bitCount) {
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 8:
      return row[x];
    case 16: {
      const uint8_t* p = row + 2 * x;
      return p[0] | p[1] << 8;
    }
    case 24: {
      const uint8_t* p = row + 3 * x;
      return p[0] | p[1] << 8 | p[2] << 16;
    }
    case 32: {
      const uint8_t* p = row + 4 * x;
      // Without the cast the top byte would be shifted into the sign bit of an int.
      return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    }
  }
  return 0;
}

void writeRaw(const Canvas& canvas, int32_t x, int32_t y, uint32_t raw) {
  uint8_t* row = canvas.topRow + canvas.rowStep * y;
  switch (canvas.bitCount) {
    case 1: {
      uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<uint8_t>(raw & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
      return;
    }
    case 4: {
      uint8_t& byte = row[x >> 1];
      byte = static_cast<uint8_t>((x & 1) ? (byte & 0xF0) | (raw & 0xF) : (byte & 0x0F) | (raw & 0xF) << 4);
      return;
    }
    case 8:
      row[x] = static_cast<uint8_t>(raw);
      return;
    case 16:
    case 24:
    case 32: {
      uint8_t* p = row + (canvas.bitCount / 8) * x;
      for (int i = 0; i < canvas.bitCount / 8; ++i) p[i] = static_cast<uint8_t>(raw >> (8 * i));
      return;
    }
  }
}

COLORREF colorOfRaw(const Canvas& canvas, uint32_t raw) {
  if (canvas.bitCount <= 8) {
    if (raw >= static_cast<uint32_t>(canvas.paletteSize)) return RGB(0, 0, 0);
    const PaletteRgb& entry = canvas.palette[raw];
    return RGB(entry.red, entry.green, entry.blue);
  }
  return RGB(channelOf(raw, canvas.red), channelOf(raw, canvas.green), channelOf(raw, canvas.blue));
}

uint32_t rawOfColor(const Canvas& canvas, COLORREF color) {
  // Comes before the palette search, since here 1 and 0 mean background or not, whatever colours
  // the palette holds.
  if (canvas.matchesBackground) return color == canvas.background ? 1 : 0;
  if (canvas.bitCount <= 8) return nearestPaletteIndex(canvas, color);
  return narrow(GetRValue(color), canvas.red) | narrow(GetGValue(color), canvas.green) |
         narrow(GetBValue(color), canvas.blue);
}

}  // namespace platform::gdi
