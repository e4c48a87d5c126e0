// Text: narrow text in the ANSI code page, measured and drawn in the device context's font.
#include <vector>

#include "device_context.h"
#include "font_face.h"
#include "host/gdi.h"
#include "host/text.h"

using platform::gdi::Canvas;
using platform::gdi::DeviceContext;
using platform::gdi::find;
using platform::gdi::FontFace;

namespace {

std::vector<char32_t> codePointsOf(LPCSTR text, int length) {
  std::vector<char32_t> codePoints;
  if (length <= 0) return codePoints;
  int wideLength = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  if (wideLength <= 0) return codePoints;
  std::vector<WCHAR> wide(static_cast<size_t>(wideLength));
  wideLength = MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), wideLength);
  for (int i = 0; i < wideLength; ++i) {
    char32_t unit = wide[static_cast<size_t>(i)];
    bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < wideLength && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000;
    if (pair) {
      unit = 0x10000 + ((unit - 0xD800) << 10) + (wide[static_cast<size_t>(i + 1)] - 0xDC00);
      ++i;
    }
    codePoints.push_back(unit);
  }
  return codePoints;
}

FontFace* faceOf(const DeviceContext* dc) { return FontFace::forFont(dc->font->logical); }

LONG widthOf(FontFace& face, const std::vector<char32_t>& codePoints) {
  LONG width = 0;
  for (char32_t codePoint : codePoints) width += face.glyph(codePoint).advance;
  return width;
}

void fill(const Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t raw) {
  for (int64_t y = top < 0 ? 0 : top; y < bottom && y < canvas.height; ++y)
    for (int64_t x = left < 0 ? 0 : left; x < right && x < canvas.width; ++x)
      writeRaw(canvas, static_cast<int32_t>(x), static_cast<int32_t>(y), raw);
}

}  // namespace

BOOL WINAPI GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  FontFace* face = faceOf(dc);
  if (face == nullptr) return FALSE;
  // An empty text has no extent, not even the font's height.
  size->cx = widthOf(*face, codePointsOf(text, length));
  size->cy = length == 0 ? 0 : face->metrics().tmHeight;
  return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC handle, LPTEXTMETRICA metrics) {
  auto* dc = find<DeviceContext>(handle);
  FontFace* face = dc == nullptr || metrics == nullptr ? nullptr : faceOf(dc);
  if (face == nullptr) return FALSE;
  *metrics = face->metrics();
  return TRUE;
}

// (x, y) is the top-left corner of the text's cells. In OPAQUE mode the cells are first filled
// with the background colour; glyph pixels then take the text colour.
BOOL WINAPI TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  FontFace* face = faceOf(dc);
  if (face == nullptr) return FALSE;
  Canvas canvas;
  if (!dc->canvas(canvas)) return TRUE;
  std::vector<char32_t> codePoints = codePointsOf(text, length);
  if (dc->backgroundMode == OPAQUE) {
    fill(canvas, x, y, static_cast<int64_t>(x) + widthOf(*face, codePoints),
         static_cast<int64_t>(y) + face->metrics().tmHeight, rawOfColor(canvas, dc->backgroundColor));
  }
  uint32_t ink = rawOfColor(canvas, dc->textColor);
  int64_t penX = x;
  int64_t baseline = static_cast<int64_t>(y) + face->metrics().tmAscent;
  for (char32_t codePoint : codePoints) {
    const platform::gdi::Glyph& glyph = face->glyph(codePoint);
    for (int32_t row = 0; row < glyph.height; ++row) {
      int64_t pixelY = baseline - glyph.top + row;
      for (int32_t column = 0; column < glyph.width; ++column) {
        int64_t pixelX = penX + glyph.left + column;
        if (glyph.coverage[static_cast<size_t>(row) * glyph.width + column] && pixelX >= 0 && pixelY >= 0 &&
            pixelX < canvas.width && pixelY < canvas.height)
          writeRaw(canvas, static_cast<int32_t>(pixelX), static_cast<int32_t>(pixelY), ink);
      }
    }
    penX += glyph.advance;
  }
  return TRUE;
}
