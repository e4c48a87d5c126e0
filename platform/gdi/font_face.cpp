/*
 * Turns a logical font into a sized FreeType face and renders its glyphs on demand. Loading runs
 * in a fixed order: fontconfig picks a file, FreeType opens it, the requested height is converted
 * to an em using the face's own proportions, and only then is the pixel size set and the text
 * metrics filled. Glyph rendering relies on that size staying set on the face, and keeps each
 * result by code point. A font that cannot be matched or opened yields null, while memory running
 * out while opening or rendering is thrown.
 */
#include "font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace platform::gdi {

// Owns the face, so every early return from load also closes it.
struct FontFace::Loaded {
  FT_Face face = nullptr;
  ~Loaded() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

namespace {

// The cell height of a font that asks for none, and of the system font.
constexpr int defaultCellHeight = 16;
// Hinted for monochrome output, so that advances and bitmaps agree.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_MONO;

// Initialised at the first call and never released, so it outlives the faces made from it. A
// failed start is remembered too: later calls get null again.
FT_Library freeType() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    return FT_Init_FreeType(&created) == 0 ? created : nullptr;
  }();
  return library;
}

// Windows face names the fontconfig configuration may not know, mapped to generic families.
std::string familyFor(const LOGFONTA& logical) {
  std::string name(logical.lfFaceName, strnlen(logical.lfFaceName, LF_FACESIZE));
  if (!name.empty() && name != "System") return name;
  // The high four bits hold the family and the low two the pitch. For VARIABLE_PITCH | FF_SWISS,
  // 0x22, neither case matches and the pitch is not fixed, so the result is sans-serif.
  switch (logical.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
      return "serif";
    case FF_MODERN:
      return "monospace";
  }
  return (logical.lfPitchAndFamily & 0x3) == FIXED_PITCH ? "monospace" : "sans-serif";
}

// The file and face index fontconfig chooses for the font.
bool matchFace(const LOGFONTA& logical, std::string& file, int& index) {
  // Destroyed at exit: fontconfig frees parts of a configuration only then.
  static const std::unique_ptr<FcConfig, void (*)(FcConfig*)> configuration(FcInitLoadConfigAndFonts(),
                                                                             FcConfigDestroy);
  FcConfig* config = configuration.get();
  if (config == nullptr) return false;
  FcPattern* pattern = FcPatternCreate();
  std::string family = familyFor(logical);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // FW_DONTCARE is 0, which would otherwise ask for the thinnest weight. The conversion is needed
  // because fontconfig has its own scale: 400 becomes 80 and 700 becomes 200.
  int weight = logical.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(logical.lfWeight);
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, logical.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before the match: they add the configuration's aliases and the
  // defaults that FcFontMatch expects. The match is the nearest font, so an unknown name can still
  // give a face.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  FcChar8* path = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (found) {
    // The path belongs to the match, so it is copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  }
  FcPatternDestroy(match);
  return found;
}

// GDI's cell is the face's Windows ascent plus descent; a positive height asks for the cell,
// a negative one for the em.
struct VerticalMetrics {
  int32_t ascent;
  int32_t descent;
  int32_t em;
};

// FreeType answers running out of memory with an error: it fails the call, as any allocation does.
void throwIfOutOfMemory(FT_Error error) {
  if (FT_ERROR_BASE(error) == FT_Err_Out_Of_Memory) throw std::bad_alloc();
}

// Needs a scalable face, since units_per_EM has no meaning otherwise. With 900 units of ascent,
// 300 of descent and an em of 1000, height 16 gives a cell of 16, ascent 12, descent 4 and em 13;
// height -11 gives em 11, cell 13, ascent 10 and descent 3.
VerticalMetrics verticalMetrics(FT_Face face, LONG requestedHeight) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double ascentUnits = os2 != nullptr && os2->usWinAscent != 0 ? os2->usWinAscent : face->ascender;
  // Tests the ascent, as the line before does, so both values come from the same table. FreeType's
  // descender is normally negative, below the baseline, hence the sign change.
  double descentUnits = os2 != nullptr && os2->usWinAscent != 0 ? os2->usWinDescent : -face->descender;
  double cellUnits = ascentUnits + descentUnits > 0 ? ascentUnits + descentUnits : face->units_per_EM;
  LONG cell = requestedHeight > 0 ? requestedHeight : 0;
  double em;
  if (requestedHeight < 0) {
    em = -static_cast<double>(requestedHeight);
    cell = static_cast<LONG>(std::lround(cellUnits * em / face->units_per_EM));
  } else {
    if (cell == 0) cell = defaultCellHeight;
    em = cell * face->units_per_EM / cellUnits;
  }
  int32_t ascent = static_cast<int32_t>(std::lround(cell * ascentUnits / cellUnits));
  // Descent is what remains of the cell, so the two always add up to it whatever the rounding.
  return {ascent, cell - ascent, static_cast<int32_t>(std::lround(em))};
}

}  // namespace

FontFace::FontFace(std::unique_ptr<Loaded> loaded) : loaded(std::move(loaded)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::load(const LOGFONTA& logical) {
  std::string file;
  int index = 0;
  if (freeType() == nullptr || !matchFace(logical, file, index)) return nullptr;
  auto loaded = std::make_unique<Loaded>();
  FT_Error opened = FT_New_Face(freeType(), file.c_str(), index, &loaded->face);
  if (opened != 0) {
    // Cleared before anything can throw or return, so that Loaded does not close a face that was
    // never opened.
    loaded->face = nullptr;
    throwIfOutOfMemory(opened);
    return nullptr;
  }
  FT_Face face = loaded->face;
  if (!FT_IS_SCALABLE(face)) return nullptr;
  VerticalMetrics vertical = verticalMetrics(face, logical.lfHeight);
  // A width of 0 means the same as the height. A tiny cell can round to an em of 0, which is
  // refused here.
  if (vertical.em <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(vertical.em)) != 0) return nullptr;

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  double unitsToPixels = static_cast<double>(vertical.em) / face->units_per_EM;
  LONG averageWidth = os2 != nullptr ? std::lround(os2->xAvgCharWidth * unitsToPixels) : vertical.em / 2;
  // A requested average width stretches or narrows the glyphs.
  if (logical.lfWidth > 0 && averageWidth > 0) {
    // With an em of 16, an average width of 8 and a request for 12, the horizontal size is 24:
    // glyphs half as wide again, at unchanged height.
    FT_UInt horizontal = static_cast<FT_UInt>(std::lround(vertical.em * static_cast<double>(logical.lfWidth) / averageWidth));
    if (horizontal == 0 || FT_Set_Pixel_Sizes(face, horizontal, static_cast<FT_UInt>(vertical.em)) != 0) return nullptr;
    averageWidth = logical.lfWidth;
  }

  std::unique_ptr<FontFace> made(new FontFace(std::move(loaded)));
  TEXTMETRICA& metrics = made->textMetrics;
  metrics.tmAscent = vertical.ascent;
  metrics.tmDescent = vertical.descent;
  metrics.tmHeight = vertical.ascent + vertical.descent;
  metrics.tmInternalLeading = metrics.tmHeight > vertical.em ? metrics.tmHeight - vertical.em : 0;
  metrics.tmAveCharWidth = averageWidth;
  metrics.tmMaxCharWidth = static_cast<LONG>(std::lround((face->bbox.xMax - face->bbox.xMin) * unitsToPixels));
  // TMPF_FIXED_PITCH means the opposite of its name: the bit is set for variable pitch.
  metrics.tmPitchAndFamily = static_cast<BYTE>((logical.lfPitchAndFamily & 0xF0) |
                                               (FT_IS_FIXED_WIDTH(face) ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE |
                                               TMPF_VECTOR);
  return made;
}

// The reference stays valid as more glyphs are added, because map entries do not move; it lasts as
// long as the face.
const Glyph& FontFace::glyph(char32_t codePoint) {
  auto known = glyphs.find(codePoint);
  if (known != glyphs.end()) return known->second;
  // Kept only once whole: a glyph that ran out of memory is made again at its next use.
  Glyph glyph;
  FT_Face face = loaded->face;
  FT_Error loadError = FT_Load_Char(face, codePoint, kLoadFlags);
  throwIfOutOfMemory(loadError);
  // A glyph that fails to load is kept empty with no advance, so it is not tried again.
  if (loadError != 0) return keep(codePoint, std::move(glyph));
  // Advances are in 64ths of a pixel; adding 32 rounds to the nearest: 420 becomes 452 >> 6 = 7.
  glyph.advance = static_cast<int32_t>((face->glyph->advance.x + 32) >> 6);
  FT_Error renderError = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
  throwIfOutOfMemory(renderError);
  if (renderError != 0) return keep(codePoint, std::move(glyph));
  // This bitmap lives in the face's single glyph slot, which the next load overwrites, so its
  // pixels are copied out.
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = static_cast<int32_t>(bitmap.width);
  glyph.height = static_cast<int32_t>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  for (int32_t row = 0; row < glyph.height; ++row) {
    // Rows are pitch bytes apart, which may exceed the width. Pixels are packed eight to a byte,
    // leftmost in the highest bit: column 10 is bit 5 of byte 1.
    const unsigned char* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (int32_t column = 0; column < glyph.width; ++column)
      glyph.coverage[static_cast<size_t>(row) * glyph.width + column] = (bits[column >> 3] >> (7 - (column & 7))) & 1;
  }
  return keep(codePoint, std::move(glyph));
}

}  // namespace platform::gdi
