// A logical font made real: the face fontconfig matches to its name, weight and slant, loaded
// with FreeType at the pixel size the font asks for (on the web: the browser's face for the
// name, drawn by its canvas). Glyphs are rendered monochrome (no antialiasing), so text pixels
// carry exactly the text colour.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "host/gdi.h"

namespace platform::gdi {

struct Glyph {
  int32_t advance = 0;  // pixels to the next glyph's origin
  int32_t left = 0;     // from the origin to the bitmap's left edge
  int32_t top = 0;      // from the baseline up to the bitmap's top row
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> coverage;  // width * height, 1 where the glyph is drawn
};

class FontFace {
 public:
  // The face for `logical`, kept for later calls; null when no face can be found or loaded.
  static FontFace* forFont(const LOGFONTA& logical);

  const TEXTMETRICA& metrics() const { return textMetrics; }
  const Glyph& glyph(char32_t codePoint);

  ~FontFace();

 private:
  struct Loaded;
  explicit FontFace(std::unique_ptr<Loaded> loaded);
  // Made for `logical` by the font backend (FreeType, or the browser on the web); null when
  // no face can be found or loaded. Fills the metrics that come from the face.
  static std::unique_ptr<FontFace> load(const LOGFONTA& logical);
  // The metrics that come from the logical font alone, the same for every backend.
  void describe(const LOGFONTA& logical);
  // Caches a glyph the backend made whole.
  const Glyph& keep(char32_t codePoint, Glyph glyph);

  std::unique_ptr<Loaded> loaded;
  TEXTMETRICA textMetrics = {};
  std::map<char32_t, Glyph> glyphs;
};

}  // namespace platform::gdi
