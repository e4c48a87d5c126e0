// Captured frames: which frames are written, and the 24-bit BMP files they are written to.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "pixels.h"

namespace platform::displays {

struct FrameSelection {
  bool all = false;
  std::set<uint64_t> frames;  // numbered from 1

  bool contains(uint64_t frame) const { return all || frames.count(frame) != 0; }
};

// Parses "1,14,100" or "all". On failure says why in `error`.
bool parseFrameSelection(const std::string& text, FrameSelection& selection, std::string& error);

// "frame-000014.bmp"
std::string captureFileName(uint64_t frame);
// The capture of a program window's client area at the normal level: "window-NNNNNN.bmp".
std::string windowCaptureFileName(uint64_t frame);

// Writes `view` as a bottom-up 24-bit BMP; the file appears whole or not at all.
bool writeBmp24(const std::string& path, const PixelView& view, std::string& error);

}  // namespace platform::displays
