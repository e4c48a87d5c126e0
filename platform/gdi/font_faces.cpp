// What every font backend shares: one face for each distinct request, and the metrics that
// the logical font alone decides.
#include <cstring>
#include <map>
#include <string>

#include "font_face.h"

namespace platform::gdi {

FontFace* FontFace::forFont(const LOGFONTA& logical) {
  // Logical fonts that ask for the same thing share one face.
  static std::map<std::string, std::unique_ptr<FontFace>> faces;
  LOGFONTA key = logical;
  size_t nameLength = strnlen(key.lfFaceName, LF_FACESIZE);
  std::memset(key.lfFaceName + nameLength, 0, LF_FACESIZE - nameLength);
  std::string keyBytes(reinterpret_cast<const char*>(&key), sizeof key);
  auto known = faces.find(keyBytes);
  if (known != faces.end()) return known->second.get();

  std::unique_ptr<FontFace> made = load(logical);
  if (!made) return nullptr;
  made->describe(logical);
  FontFace* result = made.get();
  faces.emplace(std::move(keyBytes), std::move(made));
  return result;
}

const Glyph& FontFace::keep(char32_t codePoint, Glyph glyph) {
  return glyphs.emplace(codePoint, std::move(glyph)).first->second;
}

void FontFace::describe(const LOGFONTA& logical) {
  TEXTMETRICA& metrics = textMetrics;
  metrics.tmWeight = logical.lfWeight == FW_DONTCARE ? FW_NORMAL : logical.lfWeight;
  metrics.tmDigitizedAspectX = 96;
  metrics.tmDigitizedAspectY = 96;
  metrics.tmFirstChar = 0x20;
  metrics.tmLastChar = 0xFF;
  metrics.tmDefaultChar = '?';
  metrics.tmBreakChar = ' ';
  metrics.tmItalic = logical.lfItalic;
  metrics.tmUnderlined = logical.lfUnderline;
  metrics.tmStruckOut = logical.lfStrikeOut;
  metrics.tmCharSet = logical.lfCharSet;
}

}  // namespace platform::gdi
