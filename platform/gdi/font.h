// A logical font: what the program asked for. It is matched to a real face when text is
// measured or drawn (font_face.h).
#pragma once

#include "gdi_object.h"
#include "host/gdi.h"

namespace platform::gdi {

class Font : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Font;

  explicit Font(const LOGFONTA& logical, bool stock = false) : GdiObject(objectKind, stock), logical(logical) {}

  // The font of a device context that has none selected: the system font, a 16-pixel cell.
  static Font* system();
  // The stock font OEM_FIXED_FONT to DEFAULT_GUI_FONT, or null for another index.
  static Font* stock(int index);

  const LOGFONTA logical;
};

}  // namespace platform::gdi
