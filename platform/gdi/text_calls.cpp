// Text: narrow text in the ANSI code page, measured and drawn in the device context's font,
// placed as its text alignment says.
#include <limits>

#include "drawing_target.h"
#include "host/gdi.h"
#include "text_run.h"
#include "without_throwing.h"

using platform::gdi::DeviceContext;
using platform::gdi::find;
using platform::gdi::FontFace;

namespace {

BOOL textExtent(HDC handle, LPCSTR text, int length, LPSIZE size) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || size == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  FontFace* face = faceOf(*dc);
  if (face == nullptr) return FALSE;
  // An empty text has no extent, not even the font's height.
  size->cx = widthOf(*face, platform::gdi::codePointsOf(text, length));
  size->cy = length == 0 ? 0 : face->metrics().tmHeight;
  return TRUE;
}

BOOL textMetrics(HDC handle, LPTEXTMETRICA metrics) {
  auto* dc = find<DeviceContext>(handle);
  FontFace* face = dc == nullptr || metrics == nullptr ? nullptr : faceOf(*dc);
  if (face == nullptr) return FALSE;
  *metrics = face->metrics();
  return TRUE;
}

// (x, y), or the current position with TA_UPDATECP, is the point the alignment names: the
// left, centre or right of the text; the top of its cells, their bottom or the baseline.
BOOL textOut(HDC handle, int x, int y, LPCSTR text, int length) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || length < 0 || (text == nullptr && length > 0)) return FALSE;
  FontFace* face = faceOf(*dc);
  if (face == nullptr) return FALSE;
  std::vector<char32_t> codePoints = platform::gdi::codePointsOf(text, length);
  LONG width = widthOf(*face, codePoints);
  UINT align = dc->textAlign;
  bool fromPosition = align & TA_UPDATECP;
  int64_t left = fromPosition ? dc->position.x : x, top = fromPosition ? dc->position.y : y;
  switch (align & TA_CENTER) {
    case TA_CENTER:
      left -= width / 2;
      break;
    case TA_RIGHT:
      left -= width;
      break;
  }
  if ((align & TA_BASELINE) == TA_BASELINE) top -= face->metrics().tmAscent;
  else if (align & TA_BOTTOM) top -= face->metrics().tmHeight;
  // The current position moves past the text, the way it is read.
  if (fromPosition && (align & TA_CENTER) == TA_LEFT) dc->position.x += width;
  if (fromPosition && (align & TA_CENTER) == TA_RIGHT) dc->position.x -= width;
  platform::gdi::DrawingTarget target(*dc);
  if (!target) return TRUE;
  constexpr int64_t everywhere = std::numeric_limits<int32_t>::max();
  drawRun(*dc, target.canvas(), *face, left, top, codePoints, {-everywhere, -everywhere, everywhere, everywhere});
  return TRUE;
}

}  // namespace

BOOL WINAPI GetTextExtentPoint32A(HDC handle, LPCSTR text, int length, LPSIZE size) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&] { return textExtent(handle, text, length, size); });
}

BOOL WINAPI GetTextMetricsA(HDC handle, LPTEXTMETRICA metrics) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&] { return textMetrics(handle, metrics); });
}

BOOL WINAPI TextOutA(HDC handle, int x, int y, LPCSTR text, int length) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&] { return textOut(handle, x, y, text, length); });
}
