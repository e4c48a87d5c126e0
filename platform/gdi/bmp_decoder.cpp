#include "bmp_decoder.h"

#include <cstring>

namespace platform::gdi {
namespace {

constexpr uint32_t kAlphaBitfields = 6;  // BI_ALPHABITFIELDS: masks for red, green, blue and alpha
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
  bool has(size_t offset, size_t count) const { return offset <= size && count <= size - offset; }
  uint16_t u16(size_t offset) const { return static_cast<uint16_t>(data[offset] | data[offset + 1] << 8); }
  uint32_t u32(size_t offset) const {
    return data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16 | static_cast<uint32_t>(data[offset + 3]) << 24;
  }
  // Reads a field of a header that may be cut short (OS/2 2.x): missing fields are 0.
  uint32_t fieldOrZero(size_t header, size_t headerSize, size_t offset) const {
    return offset + 4 <= headerSize ? u32(header + offset) : 0;
  }

  const uint8_t* const data;
  const size_t size;
};

struct Header {
  int64_t width = 0;
  int64_t height = 0;  // negative: top-down
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = BI_RGB;
  uint32_t colorsUsed = 0;
  uint32_t masks[3] = {};
  size_t colorTable = 0;  // offset of the colour table
  size_t colorEntrySize = 4;
};

// OS/2 2.x headers may be cut anywhere from 16 to 64 bytes; their compression 3 and 4 are
// Huffman and RLE24, not bit fields.
bool isOs2Version2(size_t headerSize) {
  return headerSize >= 16 && headerSize <= 64 && headerSize != 40 && headerSize != 52 && headerSize != 56;
}

bool readHeader(const Bytes& bytes, size_t header, Header& out) {
  if (!bytes.has(header, 4)) return false;
  size_t size = bytes.u32(header);
  bool known = size == kCoreHeaderSize || isOs2Version2(size) || size == 40 || size == 52 || size == 56 ||
               size == sizeof(BITMAPV4HEADER) || size == sizeof(BITMAPV5HEADER);
  if (!known || !bytes.has(header, size)) return false;
  if (size == kCoreHeaderSize) {
    out.width = bytes.u16(header + 4);
    out.height = bytes.u16(header + 6);
    out.planes = bytes.u16(header + 8);
    out.bitCount = bytes.u16(header + 10);
    out.colorEntrySize = 3;
    out.colorTable = header + size;
    return true;
  }
  out.width = static_cast<int32_t>(bytes.u32(header + 4));
  out.height = static_cast<int32_t>(bytes.u32(header + 8));
  out.planes = bytes.u16(header + 12);
  out.bitCount = bytes.u16(header + 14);
  out.compression = bytes.fieldOrZero(header, size, 16);
  out.colorsUsed = bytes.fieldOrZero(header, size, 32);
  out.colorTable = header + size;
  if (isOs2Version2(size)) return out.compression == BI_RGB || out.compression == BI_RLE8 || out.compression == BI_RLE4;
  if (out.compression == BI_RGB && out.bitCount == 16) {
    out.masks[0] = 0x7C00;
    out.masks[1] = 0x03E0;
    out.masks[2] = 0x001F;
  } else if (out.compression == BI_RGB && out.bitCount == 32) {
    out.masks[0] = 0xFF0000;
    out.masks[1] = 0x00FF00;
    out.masks[2] = 0x0000FF;
  }
  if (out.compression == BI_BITFIELDS || out.compression == kAlphaBitfields) {
    // A 40-byte header is followed by the masks; the larger ones hold them.
    if (size == 40) {
      size_t maskBytes = out.compression == kAlphaBitfields ? 16 : 12;
      if (!bytes.has(out.colorTable, maskBytes)) return false;
      out.colorTable += maskBytes;
    }
    for (int i = 0; i < 3; ++i) out.masks[i] = bytes.u32(header + 40 + 4 * i);
    out.compression = BI_BITFIELDS;
  }
  return true;
}

bool validGeometry(const Header& header) {
  if (header.width <= 0 || header.height == 0 || header.height == INT32_MIN || header.planes != 1) return false;
  // A few bytes of run lengths can declare any size: the budget is checked before memory is taken.
  if (header.width * (header.height < 0 ? -header.height : header.height) > maxBmpPixels) return false;
  switch (header.compression) {
    case BI_RGB:
      return header.bitCount == 1 || header.bitCount == 4 || header.bitCount == 8 || header.bitCount == 16 ||
             header.bitCount == 24 || header.bitCount == 32;
    case BI_BITFIELDS:
      return header.bitCount == 16 || header.bitCount == 32;
    // Run-length pictures are always stored bottom-up.
    case BI_RLE8:
      return header.bitCount == 8 && header.height > 0;
    case BI_RLE4:
      return header.bitCount == 4 && header.height > 0;
  }
  return false;
}

// The colour table: as many entries as the header says, no more than the bit depth can index,
// and in a file no more than fit before the pixels.
bool readColors(const Bytes& bytes, const Header& header, size_t pixelOffset, bool file, DibFormat& format) {
  if (header.bitCount > 8) return true;
  size_t count = header.colorsUsed != 0 ? header.colorsUsed : 1u << header.bitCount;
  if (count > (1u << header.bitCount)) count = 1u << header.bitCount;
  if (file && pixelOffset > header.colorTable) {
    size_t room = (pixelOffset - header.colorTable) / header.colorEntrySize;
    if (room < count) count = room;
  }
  if (!bytes.has(header.colorTable, count * header.colorEntrySize)) return false;
  format.colors.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* entry = bytes.data + header.colorTable + i * header.colorEntrySize;
    format.colors[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
  }
  return true;
}

// Rows stored as they are: palette indices and 24-bit pixels. The last row's padding may be
// missing from the data.
void copyRows(const Bytes& bytes, size_t pixelOffset, const DibFormat& format, uint8_t* bits) {
  size_t available = bytes.size - pixelOffset;
  size_t total = static_cast<size_t>(format.stride()) * static_cast<size_t>(format.height);
  std::memcpy(bits, bytes.data + pixelOffset, available < total ? available : total);
}

// One channel of a masked pixel scaled to 8 bits with rounding: the field's maximum is full intensity.
class ChannelScale {
 public:
  explicit ChannelScale(uint32_t mask) : mask(mask) {
    if (mask == 0) return;
    while (!((mask >> shift) & 1)) ++shift;
    maximum = mask >> shift;
  }
  uint8_t operator()(uint32_t pixel) const {
    if (maximum == 0) return 0;
    uint64_t value = (pixel & mask) >> shift;
    return static_cast<uint8_t>((value * 255 + maximum / 2) / maximum);
  }

 private:
  uint32_t mask;
  int shift = 0;
  uint64_t maximum = 0;
};

// 16- and 32-bit pixels of any channel masks become 24- or 32-bit BI_RGB pixels.
void convertMaskedRows(const Bytes& bytes, size_t pixelOffset, const Header& header, const DibFormat& format,
                       uint8_t* bits) {
  const int inputBytes = header.bitCount / 8;
  const size_t inputStride = (static_cast<size_t>(format.width) * header.bitCount + 31) / 32 * 4;
  const ChannelScale red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]);
  const int outputBytes = format.bitCount / 8;
  for (int32_t row = 0; row < format.height; ++row) {
    const uint8_t* in = bytes.data + pixelOffset + inputStride * static_cast<size_t>(row);
    uint8_t* out = bits + static_cast<size_t>(format.stride()) * static_cast<size_t>(row);
    for (int32_t x = 0; x < format.width; ++x, in += inputBytes, out += outputBytes) {
      uint32_t pixel = inputBytes == 2 ? bytes.u16(static_cast<size_t>(in - bytes.data))
                                       : bytes.u32(static_cast<size_t>(in - bytes.data));
      out[0] = blue(pixel);
      out[1] = green(pixel);
      out[2] = red(pixel);
    }
  }
}

// Expands BI_RLE8 / BI_RLE4 runs into bottom-up rows. Runs stop at the end of the data; pixels
// never reached keep index 0; pixels beyond the picture's edges are dropped.
void expandRunLengths(const Bytes& bytes, size_t offset, const DibFormat& format, uint8_t* bits) {
  const bool fourBit = format.bitCount == 4;
  const size_t stride = static_cast<size_t>(format.stride());
  int64_t x = 0, y = 0;
  auto put = [&](uint8_t index) {
    if (x < format.width && y < format.height) {
      uint8_t* row = bits + stride * static_cast<size_t>(y);
      if (fourBit) {
        uint8_t& byte = row[x >> 1];
        byte = static_cast<uint8_t>((x & 1) ? (byte & 0xF0) | index : (byte & 0x0F) | index << 4);
      } else {
        row[x] = index;
      }
    }
    ++x;
  };
  size_t at = offset;
  while (bytes.has(at, 2) && y < format.height) {
    uint8_t count = bytes.data[at], value = bytes.data[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count && x < format.width; ++i)
        put(fourBit ? static_cast<uint8_t>(i & 1 ? value & 0xF : value >> 4) : value);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of picture
        return;
      case 2:  // move right and up
        if (!bytes.has(at, 2)) return;
        x += bytes.data[at];
        y += bytes.data[at + 1];
        at += 2;
        break;
      default: {  // `value` literal pixels, padded to an even byte count
        size_t literalBytes = fourBit ? (value + 1u) / 2 : value;
        if (!bytes.has(at, literalBytes)) return;
        for (int i = 0; i < value; ++i) {
          uint8_t byte = bytes.data[at + (fourBit ? i / 2 : i)];
          put(fourBit ? static_cast<uint8_t>(i & 1 ? byte & 0xF : byte >> 4) : byte);
        }
        at += (literalBytes + 1) & ~size_t{1};
      }
    }
  }
}

}  // namespace

Bitmap* decodeBmp(const uint8_t* data, size_t size, BmpLayout layout) {
  if (data == nullptr) return nullptr;
  Bytes bytes(data, size);
  const bool file = layout == BmpLayout::File;
  size_t headerOffset = 0;
  uint32_t pixelsAt = 0;
  if (file) {
    if (!bytes.has(0, kFileHeaderSize) || data[0] != 'B' || data[1] != 'M') return nullptr;
    pixelsAt = bytes.u32(10);
    headerOffset = kFileHeaderSize;
  }
  Header header;
  if (!readHeader(bytes, headerOffset, header) || !validGeometry(header)) return nullptr;

  DibFormat format;
  format.width = static_cast<int32_t>(header.width);
  format.height = static_cast<int32_t>(header.height < 0 ? -header.height : header.height);
  format.topDown = header.height < 0;
  // Pixels of channel masks are widened exactly into the standard 8-bit channels.
  const bool masked = header.bitCount == 16 || header.bitCount == 32;
  format.bitCount = header.bitCount == 16 ? 24 : header.bitCount;
  size_t pixelOffset = file && pixelsAt != 0 ? pixelsAt : 0;
  if (!readColors(bytes, header, pixelOffset, file, format)) return nullptr;
  // Without an offset the pixels follow the colour table, which deeper pictures may have too.
  if (pixelOffset == 0) {
    size_t entries = header.bitCount <= 8 ? format.colors.size() : header.colorsUsed;
    if (entries > (size - header.colorTable) / header.colorEntrySize) return nullptr;
    pixelOffset = header.colorTable + entries * header.colorEntrySize;
  }
  if (pixelOffset > size || format.imageSize() < 0) return nullptr;
  // An uncompressed picture needs all its pixel data, checked before any memory is taken for
  // it; the last row's padding may be missing.
  const bool runLengths = header.compression == BI_RLE8 || header.compression == BI_RLE4;
  size_t inputStride = (static_cast<size_t>(format.width) * header.bitCount + 31) / 32 * 4;
  size_t inputRow = (static_cast<size_t>(format.width) * header.bitCount + 7) / 8;
  if (!runLengths && inputStride * (static_cast<size_t>(format.height) - 1) + inputRow > size - pixelOffset)
    return nullptr;

  Bitmap* bitmap = Bitmap::create(std::move(format));
  if (bitmap == nullptr) return nullptr;
  if (runLengths) {
    expandRunLengths(bytes, pixelOffset, bitmap->format, bitmap->bits.get());
  } else if (masked) {
    convertMaskedRows(bytes, pixelOffset, header, bitmap->format, bitmap->bits.get());
  } else {
    copyRows(bytes, pixelOffset, bitmap->format, bitmap->bits.get());
  }
  return bitmap;
}

}  // namespace platform::gdi
