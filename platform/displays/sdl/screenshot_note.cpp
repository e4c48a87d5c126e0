/*
 * Measures the text, draws it into an off-screen bitmap made to fit and copies the pixels out;
 * without a device context, a bitmap or any text width, the note goes back as constructed.
 */
#include "screenshot_note.h"

#include <cstring>

#include "win32.h"

namespace platform::displays {

Overlay notePicture(const std::string& text) {
  const int margin = 6, textHeight = 16;
  Overlay note;
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return note;
  // A negative height asks for the characters' height without internal leading, so the measured
  // size.cy can exceed 16.
  HFONT font = CreateFontA(-textHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "DejaVu Sans");
  HGDIOBJ previousFont = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx + 2 * margin;
  // Text measuring 100 by 19 gives a box of 112 by 31: biHeight is -31, and `whole` negates it
  // back.
  info.bmiHeader.biHeight = -(size.cy + 2 * margin);  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP picture = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (picture && bits && size.cx > 0) {
    HGDIOBJ previousBitmap = SelectObject(dc, picture);
    const RECT whole{0, 0, info.bmiHeader.biWidth, -info.bmiHeader.biHeight};
    HBRUSH dark = CreateSolidBrush(RGB(32, 32, 32));
    FillRect(dc, &whole, dark);
    DeleteObject(dark);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, margin, margin, text.c_str(), static_cast<int>(text.size()));
    note.width = whole.right;
    note.height = whole.bottom;
    note.pixels.resize(static_cast<size_t>(note.width) * note.height);
    // Rows of 32-bit pixels carry no padding, so one copy takes them all.
    std::memcpy(note.pixels.data(), bits, note.pixels.size() * sizeof note.pixels[0]);
    // GDI objects must leave the device context before they are deleted.
    SelectObject(dc, previousBitmap);
  }
  if (picture) DeleteObject(picture);
  SelectObject(dc, previousFont);
  DeleteObject(font);
  DeleteDC(dc);
  return note;
}

}  // namespace platform::displays
