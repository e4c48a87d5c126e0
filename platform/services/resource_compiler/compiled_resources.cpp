/*
 * Turns each script entry and the bytes of its file into resources at the end of one list. A
 * bitmap is checked and stored directly. An icon or cursor file goes through addImageGroup, which
 * checks the directory and then, in a single pass, copies out each image under a fresh number
 * while building the group that refers to it by that number. The counters live in the compiler
 * object, so one object has to take all entries of a script for the numbers to stay distinct. The
 * byte readers do no bounds checks: callers compare sizes first.
 */
#include "compiled_resources.h"

namespace platform::resource_compiler {
namespace {

constexpr unsigned cursorType = 1;
constexpr unsigned bitmapType = 2;
constexpr unsigned iconType = 3;
constexpr unsigned cursorGroupType = 12;
constexpr unsigned iconGroupType = 14;

constexpr size_t bitmapFileHeaderSize = 14;
constexpr size_t directoryHeaderSize = 6;  // reserved, type, count
constexpr size_t fileEntrySize = 16;
constexpr size_t bitmapInfoHeaderSize = 40;

// Low byte first: the bytes 0x34 0x12 give 0x1234. The caller has to know that at + 1 lies inside
// the vector.
unsigned read16(const std::vector<uint8_t>& bytes, size_t at) { return bytes[at] | bytes[at + 1] << 8; }

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  // The top byte is widened to unsigned before the shift, because 0x80 or more shifted by 24 does
  // not fit an int.
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

void put16(std::vector<uint8_t>& bytes, unsigned value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& bytes, uint32_t value) {
  put16(bytes, value & 0xFFFF);
  put16(bytes, value >> 16);
}

[[noreturn]] void fail(const ScriptEntry& entry, const std::string& message) {
  throw CompileError("line " + std::to_string(entry.line) + ": " + entry.file + ": " + message);
}

ScriptName numbered(unsigned number) {
  ScriptName name;
  name.isNumber = true;
  name.number = number;
  return name;
}

// A cursor's group entry gives its size in 16 bits, taken from the image's own header (the
// height counting both the colour and the mask rows), or from the file's entry for an image
// stored as PNG.
struct ImageShape {
  unsigned width, height, planes, bitCount;
};

ImageShape cursorShapeOf(const std::vector<uint8_t>& image, const std::vector<uint8_t>& file, size_t entry) {
  if (image.size() >= bitmapInfoHeaderSize && read32(image, 0) >= bitmapInfoHeaderSize) {
    return {read32(image, 4), read32(image, 8), read16(image, 12), read16(image, 14)};
  }
  // One byte cannot hold 256, so the directory writes that size as 0.
  const unsigned width = file[entry] == 0 ? 256 : file[entry];
  const unsigned height = file[entry + 1] == 0 ? 256 : file[entry + 1];
  constexpr unsigned truecolourWithAlpha = 32;
  return {width, height * 2, 1, truecolourWithAlpha};
}

}  // namespace

void ResourceCompiler::add(const ScriptEntry& entry, const std::vector<uint8_t>& file) {
  if (entry.kind != ResourceKind::Bitmap) {
    addImageGroup(entry, file);
    return;
  }
  // The size test comes first, so that the two signature bytes exist and the copy below starts
  // inside the file.
  if (file.size() < bitmapFileHeaderSize + bitmapInfoHeaderSize || file[0] != 'B' || file[1] != 'M') {
    fail(entry, "not a bitmap file");
  }
  compiled.push_back({bitmapType, entry.name, std::vector<uint8_t>(file.begin() + bitmapFileHeaderSize, file.end())});
}

void ResourceCompiler::addImageGroup(const ScriptEntry& entry, const std::vector<uint8_t>& file) {
  const bool isCursor = entry.kind == ResourceKind::Cursor;
  const unsigned fileType = isCursor ? 2 : 1;
  if (file.size() < directoryHeaderSize || read16(file, 0) != 0 || read16(file, 2) != fileType) {
    fail(entry, isCursor ? "not a cursor file" : "not an icon file");
  }
  const unsigned count = read16(file, 4);
  // Two images need 6 + 2 * 16 = 38 bytes. Past this test, reads within any directory entry stay
  // inside the file.
  if (count == 0 || file.size() < directoryHeaderSize + count * fileEntrySize) {
    fail(entry, "its directory is cut short");
  }

  std::vector<uint8_t> group;
  put16(group, 0);
  put16(group, fileType);
  put16(group, count);
  for (unsigned i = 0; i < count; ++i) {
    const size_t at = directoryHeaderSize + i * fileEntrySize;
    const uint32_t size = read32(file, at + 8);
    const uint32_t offset = read32(file, at + 12);
    // Subtracting avoids a sum that wraps in 32 bits: 0xFFFFFFF0 + 0x20 would come out as 0x10 and
    // pass. The first test keeps the subtraction from going below zero.
    if (offset > file.size() || size > file.size() - offset) {
      fail(entry, "image " + std::to_string(i + 1) + " lies beyond the file");
    }
    const std::vector<uint8_t> image(file.begin() + offset, file.begin() + offset + size);
    // The counters run on across files: after an icon file of three images, the next one starts at
    // 4.
    const unsigned number = isCursor ? nextCursorNumber++ : nextIconNumber++;

    if (isCursor) {
      // The file keeps the hotspot where an icon keeps planes and bit count.
      std::vector<uint8_t> cursor;
      put16(cursor, read16(file, at + 4));
      put16(cursor, read16(file, at + 6));
      cursor.insert(cursor.end(), image.begin(), image.end());
      const ImageShape shape = cursorShapeOf(image, file, at);
      put16(group, shape.width);
      put16(group, shape.height);
      put16(group, shape.planes);
      put16(group, shape.bitCount);
      // Counts the four hotspot bytes too: an image of 300 bytes is listed as 304.
      put32(group, static_cast<uint32_t>(cursor.size()));
      compiled.push_back({cursorType, numbered(number), std::move(cursor)});
    } else {
      group.insert(group.end(), file.begin() + at, file.begin() + at + 8);  // width to bit count as in the file
      put32(group, size);
      compiled.push_back({iconType, numbered(number), image});
    }
    // Ends the 14-byte group entry: where the file has a four-byte offset, the group has the
    // two-byte number of the image resource.
    put16(group, number);
  }
  compiled.push_back({isCursor ? cursorGroupType : iconGroupType, entry.name, std::move(group)});
}

}  // namespace platform::resource_compiler
