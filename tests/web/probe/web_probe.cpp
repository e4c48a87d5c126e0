// A program for the browser tests: it uses what the game does not reach in play (a registry
// value written on each visit, text drawn through GDI) and reports both in a message box,
// which it waits on before it ends.
#include "win32.h"

namespace {

DWORD countVisit() {
  HKEY key = nullptr;
  DWORD visits = 0;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorrel\\Web probe", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS) {
    return 0;
  }
  DWORD type = 0;
  DWORD size = sizeof visits;
  if (RegQueryValueExA(key, "Visits", nullptr, &type, reinterpret_cast<BYTE*>(&visits), &size) != ERROR_SUCCESS ||
      type != REG_DWORD) {
    visits = 0;
  }
  ++visits;
  RegSetValueExA(key, "Visits", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&visits), sizeof visits);
  RegCloseKey(key);
  return visits;
}

// Draws `text` white on black in a 32-bit bitmap; the pixels it set, and its extent.
int drawText(const char* text, int length, SIZE& extent) {
  constexpr int width = 240, height = 60;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
  int drawn = -1;
  if (dc && bitmap && font) {
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 8, 8, text, length);
    GetTextExtentPoint32A(dc, text, length, &extent);
    drawn = 0;
    for (int i = 0; i < width * height; ++i) drawn += static_cast<const DWORD*>(bits)[i] != 0;
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
  }
  if (font) DeleteObject(font);
  if (bitmap) DeleteObject(bitmap);
  if (dc) DeleteDC(dc);
  return drawn;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  const DWORD visits = countVisit();
  SIZE extent = {};
  const int drawn = drawText("Quorrel", 7, extent);
  char report[160];
  wsprintfA(report, "visit %lu; text %ld x %ld, %d pixels", visits, extent.cx, extent.cy, drawn);
  MessageBoxA(nullptr, report, "Web probe", MB_OK);
  return 0;
}
