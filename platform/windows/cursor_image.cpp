/*
 * Turns the raw bytes of one cursor image into a hot spot and a top-down array of 32-bit pixels,
 * each either opaque or zero. The header fields and the total length are checked first; only then
 * is the shape written and the rows walked. A refused image therefore leaves the caller's shape as
 * it was.
 */
#include "cursor_image.h"

namespace platform::windows {
namespace {

uint32_t read16(const uint8_t* at) { return at[0] | at[1] << 8; }
uint32_t read32(const uint8_t* at) { return read16(at) | read16(at + 2) << 16; }

constexpr size_t hotSpotSize = 4;
constexpr size_t infoHeaderSize = 40;
constexpr int32_t largestSide = 256;

// Rows are padded to whole 32-bit words: 33 pixels of 1 bit take 64 / 32 * 4 = 8 bytes.
size_t rowBytes(int32_t width, uint32_t bitCount) { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }

}  // namespace

// The mask decides: 0 shows the colour; 1 leaves the screen where the colour is black and
// inverts it elsewhere. With 32 bits and any alpha given, the alpha decides instead.
bool decodeCursorImage(const uint8_t* data, size_t size, CursorShape& shape) {
  if (size < hotSpotSize + infoHeaderSize) return false;
  const uint8_t* header = data + hotSpotSize;
  const uint32_t headerSize = read32(header);
  const auto width = static_cast<int32_t>(read32(header + 4));
  const auto doubledHeight = static_cast<int32_t>(read32(header + 8));
  const uint32_t bitCount = read16(header + 14);
  const uint32_t compression = read32(header + 16);
  uint32_t colorsUsed = read32(header + 32);
  // A side with its top bit set turned negative in the cast and is refused here too. The height
  // counts colour and mask rows together, so it must be even.
  if (headerSize < infoHeaderSize || headerSize > size - hotSpotSize || width <= 0 || width > largestSide ||
      doubledHeight <= 0 || doubledHeight % 2 != 0 || doubledHeight / 2 > largestSide || compression != 0) {
    return false;
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) return false;
  const int32_t height = doubledHeight / 2;
  // A count of 0 or one too large means the full table, 16 entries at 4 bits.
  if (bitCount <= 8 && (colorsUsed == 0 || colorsUsed > (1u << bitCount))) colorsUsed = 1u << bitCount;
  if (bitCount > 8) colorsUsed = 0;
  const size_t colorsAt = hotSpotSize + headerSize;
  const size_t colorAt = colorsAt + colorsUsed * 4;
  const size_t colorRow = rowBytes(width, bitCount), maskRow = rowBytes(width, 1);
  const size_t maskAt = colorAt + colorRow * height;
  // The pixel loops read without further length checks, relying on this one.
  if (maskAt + maskRow * height > size) return false;

  bool alphaGiven = false;
  if (bitCount == 32) {
    for (size_t at = colorAt + 3; at < maskAt && !alphaGiven; at += 4) alphaGiven = data[at] != 0;
  }
  shape = CursorShape{0, width, height, static_cast<int32_t>(read16(data)), static_cast<int32_t>(read16(data + 2)),
                      std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int32_t y = 0; y < height; ++y) {
    // The rows run from the bottom up.
    const uint8_t* colors = data + colorAt + colorRow * (height - 1 - y);
    const uint8_t* mask = data + maskAt + maskRow * (height - 1 - y);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t rgb = 0, alpha = 0;
      if (bitCount <= 8) {
        const uint32_t perByte = 8 / bitCount;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 2 takes byte 1 shifted by 4,
        // x = 3 the same byte unshifted.
        const uint32_t index = colors[x / perByte] >> ((perByte - 1 - x % perByte) * bitCount) & ((1u << bitCount) - 1);
        // An index past the table stays black.
        if (index < colorsUsed) rgb = read32(data + colorsAt + index * 4) & 0xFFFFFF;
      } else {
        const uint8_t* pixel = colors + static_cast<size_t>(x) * (bitCount / 8);
        rgb = pixel[0] | pixel[1] << 8 | pixel[2] << 16;
        alpha = bitCount == 32 ? pixel[3] : 0;
      }
      const bool masked = (mask[x / 8] >> (7 - x % 8) & 1) != 0;
      uint32_t& out = shape.pixels[static_cast<size_t>(y) * width + x];
      if (alphaGiven) {
        out = alpha >= 0x80 ? 0xFF000000 | rgb : 0;
      } else if (!masked) {
        out = 0xFF000000 | rgb;
      } else {
        // An inverting pixel comes out opaque black.
        out = rgb == 0 ? 0 : 0xFF000000;
      }
    }
  }
  return true;
}

}  // namespace platform::windows
