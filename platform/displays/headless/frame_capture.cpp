/*
 * Decides which frames are captured and turns a view of pixels into a BMP file. A selection is
 * either everything or a set of frame numbers, and the file names carry the same numbers. Writing
 * first encodes the complete image in memory, headers and then pixel rows, and passes it on as a
 * single block.
 */
#include "frame_capture.h"

#include <cstdio>
#include <sstream>
#include <string_view>
#include <vector>

#include "rgb_conversion.h"
#include "setting_text.h"
#include "whole_file_writer.h"

namespace platform::displays {

using settings::parseDecimal;
using settings::trimmed;

bool parseFrameSelection(const std::string& text, FrameSelection& selection, std::string& error) {
  FrameSelection parsed;
  if (trimmed(text) == "all") {
    parsed.all = true;
    selection = parsed;
    return true;
  }
  std::istringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    uint32_t frame;
    if (!parseDecimal(trimmed(item), frame) || frame == 0) {
      error = "\"" + trimmed(item) + "\" is not a frame number (frames count from 1)";
      return false;
    }
    // A set, so order and repeats do not matter: "14,1,14" selects frames 1 and 14.
    parsed.frames.insert(frame);
  }
  // The loop never sees an item after a final comma, so "1,14," is refused here.
  if (parsed.frames.empty() || text.back() == ',') {
    error = "expected \"all\" or frame numbers such as 1,14,100";
    return false;
  }
  selection = parsed;
  return true;
}

namespace {

std::string numberedName(const char* stem, uint64_t frame) {
  char name[40];
  // Six digits are the minimum, not a limit: frame 1234567 gets seven, and names then no longer
  // sort by number. The longest result, "window-" with 20 digits and ".bmp", is 31 characters and
  // fits the buffer.
  std::snprintf(name, sizeof name, "%s-%06llu.bmp", stem, static_cast<unsigned long long>(frame));
  return name;
}

}  // namespace

std::string captureFileName(uint64_t frame) { return numberedName("frame", frame); }

std::string windowCaptureFileName(uint64_t frame) { return numberedName("window", frame); }

namespace {

// Appends the low byte first: 2835 (0x0B13) in 4 bytes becomes 13 0B 00 00.
void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> encodeBmp24(const PixelView& view) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const uint32_t rowBytes = (3 * static_cast<uint32_t>(view.width) + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(view.height);
  // The file header and the info header; the pixels start right after them.
  const uint32_t headerBytes = 14 + 40;
  std::vector<uint8_t> out;
  out.reserve(headerBytes + imageBytes);

  out.push_back('B');
  out.push_back('M');
  putLittleEndian(out, headerBytes + imageBytes, 4);
  putLittleEndian(out, 0, 4);  // reserved
  putLittleEndian(out, headerBytes, 4);

  putLittleEndian(out, 40, 4);
  putLittleEndian(out, static_cast<uint32_t>(view.width), 4);
  putLittleEndian(out, static_cast<uint32_t>(view.height), 4);  // positive: bottom-up
  putLittleEndian(out, 1, 2);                                   // planes
  putLittleEndian(out, 24, 2);
  putLittleEndian(out, 0, 4);  // BI_RGB
  putLittleEndian(out, imageBytes, 4);
  putLittleEndian(out, 2835, 4);  // 72 dots per inch
  putLittleEndian(out, 2835, 4);
  putLittleEndian(out, 0, 4);
  putLittleEndian(out, 0, 4);

  // The growth is filled with zeros, which leaves the padding at each row's end zero.
  out.resize(headerBytes + imageBytes);
  uint8_t* row = out.data() + headerBytes;
  std::vector<uint32_t> colors(static_cast<size_t>(view.width));
  // Source rows are taken from the last to the first, while `row` moves forward by the padded
  // size, as the positive height in the header demands.
  for (int32_t y = view.height - 1; y >= 0; --y, row += rowBytes) {
    convertRowToXrgb(view, 0, y, view.width, colors.data());
    uint8_t* pixel = row;
    // BMP stores blue, green, red: the low byte of each converted color goes first and its top
    // byte is dropped.
    for (uint32_t color : colors) {
      *pixel++ = static_cast<uint8_t>(color);
      *pixel++ = static_cast<uint8_t>(color >> 8);
      *pixel++ = static_cast<uint8_t>(color >> 16);
    }
  }
  return out;
}

}  // namespace

bool writeBmp24(const std::string& path, const PixelView& view, std::string& error) {
  const std::vector<uint8_t> bytes = encodeBmp24(view);
  // Whole or not at all: a reader never sees half a frame.
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return files::writeWholeFile(path, text, 0644, error) == 0;
}

}  // namespace platform::displays
