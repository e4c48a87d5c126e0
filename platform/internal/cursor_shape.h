// A cursor as a display shows it: one of the system's own, by its IDC_ number, or a picture
// from the program's resources.
#pragma once

#include <cstdint>
#include <vector>

#include "host/base_types.h"

namespace platform {

struct CursorShape {
  WORD stockId = 0;  // the IDC_ number of a system cursor; 0 for a picture
  int32_t width = 0;
  int32_t height = 0;
  int32_t hotX = 0;
  int32_t hotY = 0;
  // 0xAARRGGBB, rows from the top, each pixel opaque or clear; a pixel that inverts the
  // screen beneath it is black, as where a display cannot invert.
  std::vector<uint32_t> pixels;
};

}  // namespace platform
