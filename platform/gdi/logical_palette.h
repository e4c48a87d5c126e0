// A logical palette (HPALETTE). Selecting one into a memory DC leaves a DIB section's own
// colour table alone, and realizing it maps nothing on a display without a palette: what a
// program sees of palettes on the DCs this layer gives out.
#pragma once

#include <vector>

#include "gdi_object.h"
#include "host/gdi.h"

namespace platform::gdi {

class LogicalPalette : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Palette;

  LogicalPalette(std::vector<PALETTEENTRY> entries, bool stock = false)
      : GdiObject(objectKind, stock), entries(std::move(entries)) {}

  // DEFAULT_PALETTE: the 20 reserved system colours, selected into every new DC.
  static LogicalPalette* standard();

  const std::vector<PALETTEENTRY> entries;
};

}  // namespace platform::gdi
