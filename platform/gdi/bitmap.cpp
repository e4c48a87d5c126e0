/*
 * Makes bitmaps over memory of their own or lent by a surface, and answers for their layout, their
 * colours and the canvas that drawing works on. The makers that take memory for a given format ask
 * its size first and refuse one that is not positive; the memory then passes to the bitmap, whose
 * deleter knows whether to free it. Format, memory and pitch are fixed from then on, and just the
 * colour table can change. A canvas carries a copy of that table, so one taken before a change
 * keeps the old colours.
 */
#include "bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "pages_at_once.h"

namespace platform::gdi {

int64_t DibFormat::imageSize() const {
  bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
                    bitCount == 32;
  bool knownCompression = compression == BI_RGB || (compression == BI_BITFIELDS && (bitCount == 16 || bitCount == 32));
  if (!knownDepth || !knownCompression || width <= 0 || height <= 0) return -1;
  // A table may be shorter than the depth allows but not longer: a 4-bit format with 17 colours is
  // refused.
  if (bitCount <= 8 && colors.size() > (1u << bitCount)) return -1;
  // Each row is rounded up to whole DWORDs before the product: five 24-bit pixels are 120 bits, so
  // 16 bytes a row and 48 for three rows.
  int64_t size = static_cast<int64_t>(stride()) * height;
  return size > INT32_MAX ? -1 : size;
}

// Runs for lent memory too, and then leaves it alone. Owned memory has to come from the malloc
// family, as it does in zeroedBits.
void FreeBits::operator()(uint8_t* bits) const {
  if (owned) std::free(bits);
}

namespace {

// The pointer's default deleter has `owned` set, so the memory goes with the bitmap, or at once if
// a later step throws.
BitsPointer zeroedBits(size_t size) {
  BitsPointer bits(static_cast<uint8_t*>(std::calloc(size, 1)));
  if (!bits) throw std::bad_alloc();
  mapPagesAtOnce(bits.get(), size);
  return bits;
}

}  // namespace

Bitmap::Bitmap(DibFormat format, BitsPointer bits, int32_t rowBytes, bool stock, bool device)
    : GdiObject(objectKind, stock), format(std::move(format)), bits(std::move(bits)), rowBytes(rowBytes),
      device(device) {}

Bitmap* Bitmap::create(DibFormat format) {
  int64_t size = format.imageSize();
  if (size <= 0) return nullptr;
  BitsPointer bits = zeroedBits(static_cast<size_t>(size));
  int32_t rowBytes = format.stride();
  return new Bitmap(std::move(format), std::move(bits), rowBytes, false);
}

// Nothing is checked here: the caller must give a format that fits the memory, and memory that
// outlives the bitmap.
Bitmap* Bitmap::onMemory(DibFormat format, uint8_t* bits, int32_t rowBytes, const PaletteColor* liveColors) {
  format.topDown = true;
  auto* bitmap = new Bitmap(std::move(format), BitsPointer(bits, FreeBits{false}), rowBytes, false);
  // Kept for indexed formats only: colorCount and color look at the live colours first, so a
  // deeper bitmap holding them would report 256 entries.
  if (bitmap->format.bitCount <= 8) bitmap->liveColors = liveColors;
  return bitmap;
}

namespace {

DibFormat monochromeFormat(int32_t width, int32_t height) {
  DibFormat format;
  format.width = width;
  format.height = height;
  format.topDown = true;
  format.bitCount = 1;
  format.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  return format;
}

}  // namespace

Bitmap* Bitmap::stockMonochrome() {
  // One pixel of one bit still takes a DWORD row, hence the 4 bytes. It is made on first use and
  // shared by later calls.
  static Bitmap* const monochrome = new Bitmap(monochromeFormat(1, 1), zeroedBits(4), 4, true, true);
  return monochrome;
}

Bitmap* Bitmap::monochrome(int32_t width, int32_t height, const void* rows) {
  DibFormat format = monochromeFormat(width, height);
  int64_t size = format.imageSize();
  if (size <= 0) return nullptr;
  BitsPointer bits = zeroedBits(static_cast<size_t>(size));
  int32_t rowBytes = format.stride();
  if (rows != nullptr) {
    // The given rows are WORD aligned and the stored ones DWORD aligned, so they are copied one by
    // one: at a width of 10 each gives 2 bytes to a row of 4, and the rest stays zero.
    size_t given = static_cast<size_t>((width + 15) / 16 * 2);
    for (int32_t y = 0; y < height; ++y)
      std::memcpy(bits.get() + static_cast<size_t>(y) * rowBytes, static_cast<const uint8_t*>(rows) + y * given,
                  given);
  }
  return new Bitmap(std::move(format), std::move(bits), rowBytes, false, true);
}

Canvas Bitmap::canvas() const {
  Canvas canvas;
  int32_t stride = rowBytes;
  canvas.width = format.width;
  canvas.height = format.height;
  canvas.bitCount = format.bitCount;
  // A bottom-up picture has its top row last in memory, and the step goes backwards: with 3 rows
  // of 8 bytes the canvas starts at byte 16 and steps by -8.
  canvas.topRow = format.topDown ? bits.get() : bits.get() + static_cast<ptrdiff_t>(stride) * (format.height - 1);
  canvas.rowStep = format.topDown ? stride : -stride;
  if (format.bitCount <= 8) {
    canvas.paletteSize = static_cast<int>(colorCount());
    for (int i = 0; i < canvas.paletteSize; ++i) {
      RGBQUAD entry = color(static_cast<UINT>(i));
      // RGBQUAD stores blue first and the canvas palette red first, so the entries are matched by
      // name and not copied whole.
      canvas.palette[i] = {entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
    }
  } else if (format.compression == BI_BITFIELDS) {
    canvas.red = channelFieldOf(format.masks[0]);
    canvas.green = channelFieldOf(format.masks[1]);
    canvas.blue = channelFieldOf(format.masks[2]);
  } else if (format.bitCount == 16) {
    // Each field is its lowest bit and its width: plain 16-bit pixels are 5-5-5 with the top bit
    // unused, not 5-6-5.
    canvas.red = {10, 5};
    canvas.green = {5, 5};
    canvas.blue = {0, 5};
  } else {
    canvas.red = {16, 8};
    canvas.green = {8, 8};
    canvas.blue = {0, 8};
  }
  return canvas;
}

// A null buffer asks for the size of BITMAP, and a buffer too small even for that gets nothing and
// the answer 0.
int Bitmap::describe(int size, void* buffer) const {
  if (buffer == nullptr) return sizeof(BITMAP);
  if (size < static_cast<int>(sizeof(BITMAP))) return 0;
  BITMAP bitmap = {};
  bitmap.bmWidth = format.width;
  bitmap.bmHeight = format.height;
  bitmap.bmPlanes = 1;
  bitmap.bmBitsPixel = format.bitCount;
  // This comes before the DIBSECTION case, so a device bitmap answers with BITMAP however large
  // the buffer is. Its reported row can be shorter than the stored one: 2 bytes against 4 at a
  // width of 10.
  if (device) {
    // A device-dependent bitmap: rows WORD aligned, no memory of its own to hand out.
    bitmap.bmWidthBytes = (format.width * format.bitCount + 15) / 16 * 2;
    std::memcpy(buffer, &bitmap, sizeof bitmap);
    return sizeof(BITMAP);
  }
  bitmap.bmWidthBytes = rowBytes;
  bitmap.bmBits = bits.get();
  if (size < static_cast<int>(sizeof(DIBSECTION))) {
    std::memcpy(buffer, &bitmap, sizeof bitmap);
    return sizeof(BITMAP);
  }
  DIBSECTION section = {};
  section.dsBm = bitmap;
  BITMAPINFOHEADER& header = section.dsBmih;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = format.width;
  // The format's height is always positive, so the sign is put back here to tell a top-down
  // section.
  header.biHeight = format.topDown ? -format.height : format.height;
  header.biPlanes = 1;
  header.biBitCount = format.bitCount;
  header.biCompression = format.compression;
  header.biSizeImage = static_cast<DWORD>(static_cast<int64_t>(rowBytes) * format.height);
  header.biClrUsed = static_cast<DWORD>(colorCount());
  if (format.compression == BI_BITFIELDS) std::memcpy(section.dsBitfields, format.masks, sizeof section.dsBitfields);
  std::memcpy(buffer, &section, sizeof section);
  return sizeof(DIBSECTION);
}

size_t Bitmap::colorCount() const {
  if (liveColors) return 256;
  return setColors.empty() ? format.colors.size() : setColors.size();
}

// Live colours are read without a bound, so `index` must be below 256, which both callers keep to.
// The other tables answer black past their end.
RGBQUAD Bitmap::color(UINT index) const {
  if (liveColors) return {liveColors[index].blue, liveColors[index].green, liveColors[index].red, 0};
  const std::vector<RGBQUAD>& table = setColors.empty() ? format.colors : setColors;
  return index < table.size() ? table[index] : RGBQUAD{0, 0, 0, 0};
}

UINT Bitmap::readColors(UINT start, UINT count, RGBQUAD* colors) const {
  if (format.bitCount > 8) return 0;
  UINT entries = 1u << format.bitCount;
  if (start >= entries) return 0;
  // Comparing with the room left avoids adding `start` and `count`, which could wrap. At 4 bits, a
  // start of 14 and a count of 5 give 2 entries.
  UINT copied = std::min(count, entries - start);
  for (UINT i = 0; i < copied; ++i) colors[i] = color(start + i);
  return copied;
}

// The section takes a table of its own: the surface's palette stays as it was.
UINT Bitmap::writeColors(UINT start, UINT count, const RGBQUAD* colors) {
  if (format.bitCount > 8) return 0;
  UINT entries = 1u << format.bitCount;
  if (start >= entries) return 0;
  std::vector<RGBQUAD> table(entries);
  // The whole table is filled while the old source is still in force, so entries outside the
  // written range keep the colours they show now.
  readColors(0, entries, table.data());
  UINT copied = std::min(count, entries - start);
  std::copy(colors, colors + copied, table.begin() + start);
  setColors = std::move(table);
  // Without this, color would go on preferring the live colours and the new table would never
  // show. Even a `count` of 0 ends the link to them.
  liveColors = nullptr;
  return copied;
}

}  // namespace platform::gdi
