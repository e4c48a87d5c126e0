// DrawTextA: text laid out in a rectangle, line by line (at line breaks and, with
// DT_WORDBREAK, between words that would pass the right edge), aligned and clipped to it.
#include <cstring>
#include <string>
#include <vector>

#include "drawing_target.h"
#include "host/gdi.h"
#include "text_run.h"
#include "without_throwing.h"

using platform::gdi::Box;
using platform::gdi::Canvas;
using platform::gdi::DeviceContext;
using platform::gdi::find;
using platform::gdi::FontFace;

namespace {

// '&' marks the next character as a mnemonic and is not drawn; "&&" draws one '&'.
std::string withoutPrefixes(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    else if (text[i] == '&') continue;
    shown += text[i];
  }
  return shown;
}

LONG widthOfText(FontFace& face, const std::string& text) {
  return widthOf(face, platform::gdi::codePointsOf(text.data(), static_cast<int>(text.size())));
}

// Greedy: as many words on a line as fit in `width`, each with the spaces after it, which
// count in the line's width; a word wider than that stands alone.
void breakWords(FontFace& face, const std::string& line, LONG width, std::vector<std::string>& lines) {
  std::string current;
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find_first_not_of(' ', line.find(' ', start));
    if (end == std::string::npos) end = line.size();
    std::string word = line.substr(start, end - start);
    if (!current.empty() && widthOfText(face, current + word) > width) {
      lines.push_back(current);
      current.clear();
    }
    current += word;
    start = end;
  }
  lines.push_back(current);
}

std::vector<std::string> linesOf(FontFace& face, const std::string& text, UINT format, LONG width) {
  std::vector<std::string> lines;
  if (format & DT_SINGLELINE) return {text};
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (format & DT_WORDBREAK) breakWords(face, line, width, lines);
    else lines.push_back(line);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

int drawText(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || rect == nullptr || text == nullptr) return 0;
  FontFace* face = faceOf(*dc);
  if (face == nullptr) return 0;
  // A length of -1: the text runs to its terminating zero.
  std::string source(text, length < 0 ? std::strlen(text) : static_cast<size_t>(length));
  if (!(format & DT_NOPREFIX)) source = withoutPrefixes(source);
  LONG lineHeight = face->metrics().tmHeight;
  std::vector<std::string> lines = linesOf(*face, source, format, rect->right - rect->left);
  LONG height = lineHeight * static_cast<LONG>(lines.size());

  if (format & DT_CALCRECT) {
    LONG widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, widthOfText(*face, line));
    rect->right = rect->left + widest;
    rect->bottom = rect->top + height;
    return height;
  }

  // DT_VCENTER and DT_BOTTOM place a single line; the answer is where its bottom lies.
  LONG top = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_BOTTOM) top = rect->bottom - lineHeight;
    else if (format & DT_VCENTER) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  }
  platform::gdi::DrawingTarget target(*dc);
  if (target) {
    const Canvas& canvas = target.canvas();
    Box clip = {rect->left, rect->top, rect->right, rect->bottom};
    if (format & DT_NOCLIP) clip = {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    LONG y = top;
    for (const std::string& line : lines) {
      std::vector<char32_t> codePoints = platform::gdi::codePointsOf(line.data(), static_cast<int>(line.size()));
      LONG width = widthOf(*face, codePoints);
      LONG x = rect->left;
      if (format & DT_RIGHT) x = rect->right - width;
      else if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
      drawRun(*dc, canvas, *face, x, y, codePoints, clip);
      y += lineHeight;
    }
  }
  return top - rect->top + height;
}

}  // namespace

int WINAPI DrawTextA(HDC handle, LPCSTR text, int length, LPRECT rect, UINT format) {
  return platform::failingWithoutMemory(0, [&] { return drawText(handle, text, length, rect, format); });
}
