// The web has no FreeType or fontconfig: the browser's canvas text draws the glyphs, in the
// family the logical font names, and its alpha cut at half makes them monochrome as on the host.
#include <emscripten.h>

#include <cmath>
#include <cstring>
#include <string>

#include "font_face.h"

namespace platform::gdi {

struct FontFace::Loaded {
  std::string cssFont;  // as the canvas's `font` takes it
};

namespace {

constexpr int defaultCellHeight = 16;
// Reference size at which the face's cell is measured before it is scaled to the request.
constexpr int referenceEm = 100;

// clang-format off
// Ascent and descent of the face's font box, and the width of an "x", in pixels at `font`.
EM_JS(void, measureFont, (const char* font, double* ascent, double* descent, double* averageWidth), {
  const context = QuorrelPage.textContext();
  context.font = UTF8ToString(font);
  const box = context.measureText("x");
  HEAPF64[ascent >> 3] = box.fontBoundingBoxAscent;
  HEAPF64[descent >> 3] = box.fontBoundingBoxDescent;
  HEAPF64[averageWidth >> 3] = box.width;
});
EM_JS(double, advanceOf, (const char* font, int codePoint), {
  const context = QuorrelPage.textContext();
  context.font = UTF8ToString(font);
  return context.measureText(String.fromCodePoint(codePoint)).width;
});
// Draws the glyph with its origin at (left, ascent) in a width x height box; 1 where drawn.
EM_JS(void, renderGlyph, (const char* font, int codePoint, int left, int ascent, int width, int height,
                          uint8_t* coverage), {
  const context = QuorrelPage.textContext();
  context.canvas.width = Math.max(context.canvas.width, width);
  context.canvas.height = Math.max(context.canvas.height, height);
  context.clearRect(0, 0, width, height);
  context.font = UTF8ToString(font);
  context.fillStyle = "#000";
  context.textBaseline = "alphabetic";
  context.fillText(String.fromCodePoint(codePoint), left, ascent);
  const pixels = context.getImageData(0, 0, width, height).data;
  for (let i = 0; i < width * height; ++i) HEAPU8[coverage + i] = pixels[i * 4 + 3] >= 128 ? 1 : 0;
});
// clang-format on

// Windows face names the browser may not know fall back on a generic family.
std::string cssFontOf(const LOGFONTA& logical, int em) {
  std::string name(logical.lfFaceName, strnlen(logical.lfFaceName, LF_FACESIZE));
  const char* generic = "sans-serif";
  if ((logical.lfPitchAndFamily & 0xF0) == FF_ROMAN) generic = "serif";
  if ((logical.lfPitchAndFamily & 0xF0) == FF_MODERN || (logical.lfPitchAndFamily & 0x3) == FIXED_PITCH)
    generic = "monospace";
  std::string family = name.empty() || name == "System" ? generic : "\"" + name + "\", " + generic;
  int weight = logical.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(logical.lfWeight);
  return std::string(logical.lfItalic ? "italic " : "") + std::to_string(weight) + " " + std::to_string(em) +
         "px " + family;
}

}  // namespace

FontFace::FontFace(std::unique_ptr<Loaded> loaded) : loaded(std::move(loaded)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::load(const LOGFONTA& logical) {
  // GDI's cell is ascent plus descent: a positive height asks for the cell, a negative one for the em.
  double ascentUnits = 0, descentUnits = 0, averageUnits = 0;
  measureFont(cssFontOf(logical, referenceEm).c_str(), &ascentUnits, &descentUnits, &averageUnits);
  const double cellUnits = ascentUnits + descentUnits > 0 ? ascentUnits + descentUnits : referenceEm;
  LONG cell = logical.lfHeight > 0 ? logical.lfHeight : defaultCellHeight;
  double em = cell * referenceEm / cellUnits;
  if (logical.lfHeight < 0) {
    em = -static_cast<double>(logical.lfHeight);
    cell = static_cast<LONG>(std::lround(cellUnits * em / referenceEm));
  }
  const int emPixels = static_cast<int>(std::lround(em));
  if (emPixels <= 0) return nullptr;

  auto loaded = std::make_unique<Loaded>();
  loaded->cssFont = cssFontOf(logical, emPixels);
  std::unique_ptr<FontFace> made(new FontFace(std::move(loaded)));
  TEXTMETRICA& metrics = made->textMetrics;
  metrics.tmAscent = static_cast<LONG>(std::lround(cell * ascentUnits / cellUnits));
  metrics.tmDescent = cell - metrics.tmAscent;
  metrics.tmHeight = cell;
  metrics.tmInternalLeading = cell > emPixels ? cell - emPixels : 0;
  metrics.tmAveCharWidth =
      logical.lfWidth > 0 ? logical.lfWidth : static_cast<LONG>(std::lround(averageUnits * em / referenceEm));
  metrics.tmMaxCharWidth = cell;
  metrics.tmPitchAndFamily =
      static_cast<BYTE>((logical.lfPitchAndFamily & 0xF0) | TMPF_FIXED_PITCH | TMPF_TRUETYPE | TMPF_VECTOR);
  return made;
}

const Glyph& FontFace::glyph(char32_t codePoint) {
  auto known = glyphs.find(codePoint);
  if (known != glyphs.end()) return known->second;
  // Kept only once whole: a glyph that ran out of memory is made again at its next use.
  Glyph glyph;
  const char* font = loaded->cssFont.c_str();
  glyph.advance = static_cast<int32_t>(std::lround(advanceOf(font, static_cast<int>(codePoint))));
  // Room on both sides for what overhangs the advance (italics, accents).
  const int32_t margin = textMetrics.tmHeight / 2;
  glyph.left = -margin;
  glyph.top = textMetrics.tmAscent;
  glyph.width = glyph.advance + 2 * margin;
  glyph.height = textMetrics.tmHeight;
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  if (!glyph.coverage.empty()) {
    renderGlyph(font, static_cast<int>(codePoint), margin, glyph.top, glyph.width, glyph.height, glyph.coverage.data());
  }
  return keep(codePoint, std::move(glyph));
}

}  // namespace platform::gdi
