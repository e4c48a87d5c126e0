// The system colours, as a fresh Windows profile shows them; window classes and FillRect take
// them as brushes (index + 1).
#include "host/gdi.h"
#include "host/window_messages.h"

DWORD WINAPI GetSysColor(int index) {
  static const COLORREF colors[] = {
      RGB(255, 255, 255), RGB(37, 111, 149),  RGB(50, 150, 250),  RGB(128, 128, 128), RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(158, 158, 158), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
      RGB(255, 255, 255), RGB(255, 255, 255), RGB(128, 128, 128), RGB(48, 150, 250),  RGB(255, 255, 255),
      RGB(245, 245, 245), RGB(166, 166, 166), RGB(166, 166, 166), RGB(0, 0, 0),       RGB(200, 200, 200),
      RGB(255, 255, 255), RGB(106, 106, 106), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(255, 255, 255), RGB(224, 224, 224), RGB(50, 150, 250),  RGB(128, 128, 128), RGB(48, 150, 250),
      RGB(255, 255, 255),
  };
  if (index < 0 || index > COLOR_MENUBAR) return 0;
  return colors[index];
}
