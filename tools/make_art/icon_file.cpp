/*
 * Turns images into palette form and writes them as icon or cursor files. toIndexed comes first
 * and gives each pixel a palette index and a transparency bit; writeIcon and writeCursor then
 * share writeDirectory, which puts out a header, one 16-byte entry per image and the bitmaps in
 * the same order. The bitmaps are built before the entries because an entry holds its bitmap's
 * size and offset.
 */
#include "icon_file.h"

#include <algorithm>

#include "byte_writer.h"

namespace {

// Rounds a row up to whole 4-byte units, as DIB rows require: 33 pixels at 1 bit give (33 + 31) /
// 32 = 2 units, so 8 bytes.
uint32_t rowBytes(int width, int bitCount) { return ((static_cast<uint32_t>(width) * bitCount + 31) / 32) * 4; }

// One image as the directory points to it: a DIB of twice the height (colour rows, then mask).
ByteWriter dibOf(const IndexedImage& image) {
  uint32_t colourStride = rowBytes(image.width, image.bitCount);
  uint32_t maskStride = rowBytes(image.width, 1);
  ByteWriter dib;
  dib.put32(40);
  dib.put32(static_cast<uint32_t>(image.width));
  dib.put32(static_cast<uint32_t>(image.height * 2));
  dib.put16(1);
  dib.put16(static_cast<uint32_t>(image.bitCount));
  dib.put32(0);
  dib.put32((colourStride + maskStride) * static_cast<uint32_t>(image.height));
  dib.put32(0);
  dib.put32(0);
  dib.put32(0);
  dib.put32(0);
  for (Rgb c : image.palette) {
    dib.put8(c.blue);
    dib.put8(c.green);
    dib.put8(c.red);
    dib.put8(0);
  }
  // Writes rows bottom-up with the leftmost pixel in the highest bits: 4-bit values 3 and 10 make
  // the byte 0x3A. `bits` must divide 8, or `filled` could step over 8 and miss the flush.
  auto packRows = [&](auto valueAt, int bits) {
    for (int y = image.height - 1; y >= 0; --y) {
      size_t rowStart = dib.size();
      uint32_t pending = 0;
      int filled = 0;
      for (int x = 0; x < image.width; ++x) {
        pending = pending << bits | valueAt(static_cast<size_t>(y) * image.width + x);
        filled += bits;
        if (filled == 8) {
          dib.put8(pending);
          pending = 0;
          filled = 0;
        }
      }
      // A row that ends inside a byte has its last pixels in the low bits; 5 mask pixels move up
      // by 3.
      if (filled > 0) dib.put8(pending << (8 - filled));
      dib.putZeros(rowBytes(image.width, bits) - (dib.size() - rowStart));
    }
  };
  packRows([&](size_t i) { return image.indices[i]; }, image.bitCount);
  packRows([&](size_t i) { return image.transparent[i] ? 1u : 0u; }, 1);
  return dib;
}

// `hotspot` is given only for cursors, whose entries carry it where icons carry planes and bits.
bool writeDirectory(const std::string& path, const std::vector<IndexedImage>& images, const int* hotspot) {
  ByteWriter file;
  file.put16(0);
  file.put16(hotspot ? 2 : 1);
  file.put16(static_cast<uint32_t>(images.size()));
  std::vector<ByteWriter> dibs;
  for (const IndexedImage& image : images) dibs.push_back(dibOf(image));
  // The bitmaps start after the 6-byte header and the entries, at 38 for two images.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const IndexedImage& image = images[i];
    // A size byte cannot hold 256, so the format writes it as 0.
    file.put8(image.width >= 256 ? 0 : image.width);
    file.put8(image.height >= 256 ? 0 : image.height);
    file.put8(image.bitCount >= 8 ? 0 : 1u << image.bitCount);
    file.put8(0);
    file.put16(hotspot ? hotspot[0] : 1);
    file.put16(hotspot ? hotspot[1] : image.bitCount);
    file.put32(static_cast<uint32_t>(dibs[i].size()));
    file.put32(offset);
    offset += static_cast<uint32_t>(dibs[i].size());
  }
  for (const ByteWriter& dib : dibs) file.append(dib);
  return file.save(path);
}

}  // namespace

std::optional<IndexedImage> toIndexed(const Image& image, int bitCount) {
  IndexedImage indexed;
  indexed.width = image.width();
  indexed.height = image.height();
  indexed.bitCount = bitCount;
  // Entry 0 is black: the colour under transparent pixels, so the XOR step leaves the screen alone.
  indexed.palette.push_back(Rgb{0, 0, 0});
  size_t capacity = size_t{1} << bitCount;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      Rgb c = image.at(x, y);
      bool clear = c == keyGreen;
      indexed.transparent.push_back(clear);
      if (clear) {
        indexed.indices.push_back(0);
        continue;
      }
      auto found = std::find(indexed.palette.begin(), indexed.palette.end(), c);
      if (found == indexed.palette.end()) {
        // Black already takes one entry, so 4 bits leave room for 15 other colours; one more fails
        // the conversion.
        if (indexed.palette.size() == capacity) return std::nullopt;
        found = indexed.palette.insert(indexed.palette.end(), c);
      }
      indexed.indices.push_back(static_cast<uint8_t>(found - indexed.palette.begin()));
    }
  // dibOf writes the palette as it stands, so it must be full-length for the pixels to start where
  // a reader expects them.
  indexed.palette.resize(capacity, Rgb{0, 0, 0});
  return indexed;
}

bool writeIcon(const std::string& path, const std::vector<IndexedImage>& images) {
  return writeDirectory(path, images, nullptr);
}

bool writeCursor(const std::string& path, const IndexedImage& image, int hotspotX, int hotspotY) {
  int hotspot[2] = {hotspotX, hotspotY};
  return writeDirectory(path, {image}, hotspot);
}
