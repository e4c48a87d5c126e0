#include "font.h"

#include <cstring>
#include <new>

namespace platform::gdi {

Font* Font::system() {
  static Font* const systemFont = [] {
    LOGFONTA logical = {};
    logical.lfHeight = 16;
    logical.lfWeight = FW_BOLD;
    logical.lfCharSet = ANSI_CHARSET;
    logical.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(logical.lfFaceName, "System");
    return new Font(logical, true);
  }();
  return systemFont;
}

}  // namespace platform::gdi

using platform::gdi::Font;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logical) {
  if (logical == nullptr) return nullptr;
  LOGFONTA copy = *logical;
  copy.lfFaceName[LF_FACESIZE - 1] = '\0';
  auto* font = new (std::nothrow) Font(copy);
  return reinterpret_cast<HFONT>(static_cast<platform::gdi::GdiObject*>(font));
}

HFONT WINAPI CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
  LOGFONTA logical = {};
  logical.lfHeight = height;
  logical.lfWidth = width;
  logical.lfEscapement = escapement;
  logical.lfOrientation = orientation;
  logical.lfWeight = weight;
  logical.lfItalic = static_cast<BYTE>(italic);
  logical.lfUnderline = static_cast<BYTE>(underline);
  logical.lfStrikeOut = static_cast<BYTE>(strikeOut);
  logical.lfCharSet = static_cast<BYTE>(charSet);
  logical.lfOutPrecision = static_cast<BYTE>(outPrecision);
  logical.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  logical.lfQuality = static_cast<BYTE>(quality);
  logical.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (faceName != nullptr) std::strncpy(logical.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&logical);
}
