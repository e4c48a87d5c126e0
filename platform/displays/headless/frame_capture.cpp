#include "frame_capture.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "rgb_conversion.h"
#include "setting_text.h"

namespace platform::displays {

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
    parsed.frames.insert(frame);
  }
  if (parsed.frames.empty() || text.back() == ',') {
    error = "expected \"all\" or frame numbers such as 1,14,100";
    return false;
  }
  selection = parsed;
  return true;
}

std::string captureFileName(uint64_t frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%06llu.bmp", static_cast<unsigned long long>(frame));
  return name;
}

namespace {

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> encodeBmp24(const PixelView& view) {
  const uint32_t rowBytes = (3 * static_cast<uint32_t>(view.width) + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(view.height);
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

  out.resize(headerBytes + imageBytes);
  uint8_t* row = out.data() + headerBytes;
  std::vector<uint32_t> colors(static_cast<size_t>(view.width));
  for (int32_t y = view.height - 1; y >= 0; --y, row += rowBytes) {
    convertRowToXrgb(view, 0, y, view.width, colors.data());
    uint8_t* pixel = row;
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
  std::vector<uint8_t> bytes = encodeBmp24(view);
  // Written beside the target and renamed, so that a reader never sees half a frame.
  std::string partial = path + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (!file) {
    error = partial + ": " + std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fclose(file) == 0 && written;
  if (!written || std::rename(partial.c_str(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace platform::displays
