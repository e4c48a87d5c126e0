/*
 * Turns narrow text into code points, measures them by adding up glyph advances, and paints them
 * pixel by pixel onto a canvas. Callers convert once with codePointsOf and hand the same list to
 * widthOf and drawRun, so the measured width is the distance the pen travels. The face comes from
 * faceOf, which can yield null, and has to be checked first because the other two take it by
 * reference.
 */
#include "text_run.h"

#include <algorithm>

#include "host/text.h"

namespace platform::gdi {

std::vector<char32_t> codePointsOf(LPCSTR text, int length) {
  std::vector<char32_t> codePoints;
  if (length <= 0) return codePoints;
  // The first call has no buffer and only reports the UTF-16 length; zero or less leaves the
  // result empty.
  int wideLength = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
  if (wideLength <= 0) return codePoints;
  std::vector<WCHAR> wide(static_cast<size_t>(wideLength));
  wideLength = MultiByteToWideChar(CP_ACP, 0, text, length, wide.data(), wideLength);
  for (int i = 0; i < wideLength; ++i) {
    char32_t unit = wide[static_cast<size_t>(i)];
    bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < wideLength && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000;
    if (pair) {
      // Units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
      // partner is passed on unchanged.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (wide[static_cast<size_t>(i + 1)] - 0xDC00);
      ++i;
    }
    codePoints.push_back(unit);
  }
  return codePoints;
}

FontFace* faceOf(const DeviceContext& dc) { return FontFace::forFont(dc.font->logical); }

LONG widthOf(FontFace& face, const std::vector<char32_t>& codePoints) {
  LONG width = 0;
  for (char32_t codePoint : codePoints) width += face.glyph(codePoint).advance;
  return width;
}

void drawRun(const DeviceContext& dc, const Canvas& canvas, FontFace& face, int64_t x, int64_t y,
             const std::vector<char32_t>& codePoints, const Box& clip) {
  // Keeps every write on the canvas, whatever clip the caller gives; the pixel test below relies
  // on it.
  Box visible = {std::max<int64_t>(clip.left, 0), std::max<int64_t>(clip.top, 0),
                 std::min<int64_t>(clip.right, canvas.width), std::min<int64_t>(clip.bottom, canvas.height)};
  if (dc.backgroundMode == OPAQUE) {
    Box cells = {std::max(x, visible.left), std::max(y, visible.top),
                 std::min(x + widthOf(face, codePoints), visible.right),
                 std::min(y + face.metrics().tmHeight, visible.bottom)};
    paintBox(canvas, cells, {PixelPaint::Mode::Set, rawOfColor(canvas, dc.backgroundColor)});
  }
  uint32_t ink = rawOfColor(canvas, dc.textColor);
  int64_t penX = x;
  int64_t baseline = y + face.metrics().tmAscent;
  for (char32_t codePoint : codePoints) {
    const Glyph& glyph = face.glyph(codePoint);
    for (int32_t row = 0; row < glyph.height; ++row) {
      // glyph.top counts upwards from the baseline: with y 10, ascent 12 and top 9, row 0 lands on
      // 13.
      int64_t pixelY = baseline - glyph.top + row;
      for (int32_t column = 0; column < glyph.width; ++column) {
        int64_t pixelX = penX + glyph.left + column;
        if (glyph.coverage[static_cast<size_t>(row) * glyph.width + column] && pixelX >= visible.left &&
            pixelY >= visible.top && pixelX < visible.right && pixelY < visible.bottom)
          writeRaw(canvas, static_cast<int32_t>(pixelX), static_cast<int32_t>(pixelY), ink);
      }
    }
    penX += glyph.advance;
  }
}

}  // namespace platform::gdi
