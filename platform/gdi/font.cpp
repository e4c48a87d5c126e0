/*
 * Makes the fonts that handles stand for: a fixed set of stock fonts, created once and shared, and
 * a new Font for each creation call that succeeds. CreateFontA only packs its arguments into a
 * LOGFONTA and passes it to CreateFontIndirectA, so copying, termination of the name and handle
 * conversion happen in one place. No typeface is looked up here; a Font just holds the request.
 */
#include "font.h"

#include <cstring>
#include "without_throwing.h"

namespace platform::gdi {

namespace {

// The name is copied without a length check, so it must fit lfFaceName with its terminator: 31
// characters at most.
Font* stockFont(LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily, const char* faceName) {
  LOGFONTA logical = {};
  logical.lfHeight = height;
  logical.lfWeight = weight;
  logical.lfCharSet = charSet;
  logical.lfPitchAndFamily = pitchAndFamily;
  std::strcpy(logical.lfFaceName, faceName);
  return new Font(logical, true);
}

}  // namespace

Font* Font::system() {
  static Font* const systemFont = stockFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
  return systemFont;
}

// The platform's stock fonts, as it describes them.
Font* Font::stock(int index) {
  // Ordered by stock index, so the null entry must stay to keep the later ones in place. The
  // system font is the object system() returns, not a second copy.
  static Font* const fonts[] = {
      stockFont(12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal"),
      stockFont(12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"),
      stockFont(12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"),
      system(),
      stockFont(16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System"),
      nullptr,  // DEFAULT_PALETTE is no font
      stockFont(16, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier"),
      stockFont(-11, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"),
  };
  if (index < OEM_FIXED_FONT || index > DEFAULT_GUI_FONT) return nullptr;
  return fonts[index - OEM_FIXED_FONT];
}

}  // namespace platform::gdi

using platform::gdi::Font;

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* logical) {
  return platform::failingWithoutMemory<HFONT>(nullptr, [&]() -> HFONT {
    if (logical == nullptr) return nullptr;
    LOGFONTA copy = *logical;
    // A caller may fill all 32 bytes of the name; this ends it at 31 characters.
    copy.lfFaceName[LF_FACESIZE - 1] = '\0';
    auto* font = new Font(copy);
    return reinterpret_cast<HFONT>(static_cast<platform::gdi::GdiObject*>(font));
  });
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
  // Copies at most 31 bytes; the zeroed structure supplies the terminator. A null name stays
  // empty, which leaves the choice to pitch and family.
  if (faceName != nullptr) std::strncpy(logical.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirectA(&logical);
}
