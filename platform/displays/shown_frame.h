// The frame the player sees, kept by the display: presenting compares a new frame with it
// row by row, so only rows that changed are converted, scaled and sent to the screen, and a
// window that was uncovered, resized or toggled is redrawn from it.
#pragma once

#include <cstdint>
#include <vector>

#include "pixels.h"

namespace platform::displays {

// Rows [first, last) of a frame; empty when first == last.
struct RowSpan {
  int32_t first;
  int32_t last;
  bool empty() const { return first >= last; }
};

class ShownFrame {
 public:
  // Takes `frame` as the one shown; returns the rows that differ from the last one (all of
  // them after a change of size, format or palette, or after forget()).
  RowSpan update(const PixelView& frame);
  // The next update reports every row.
  void forget() { known = false; }

  bool empty() const { return !known; }
  // The kept copy; valid until the next update.
  const PixelView& view() const { return copy; }

 private:
  std::vector<uint8_t> pixels;
  std::vector<PaletteColor> palette;
  PixelView copy{};
  bool known = false;
};

}  // namespace platform::displays
