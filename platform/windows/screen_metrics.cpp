/*
 * Works out the screen size and how much frame a window's style adds, and derives the standard
 * window rectangles and the Win32 metric calls from these two. A size stored by setScreenSize
 * comes before the active display's desktop, and that before the fixed fallback. The stored size
 * is the only state that changes here, and it is atomic, so reading it needs no lock.
 */
#include "screen_metrics.h"

#include <atomic>

#include "display_backend.h"
#include "host/errors.h"

namespace platform::windows {
namespace {

constexpr LONG captionHeight = 19;
constexpr LONG menuHeight = 19;
constexpr LONG borderWidth = 1;
constexpr LONG fixedFrameWidth = 3;
constexpr LONG sizingFrameWidth = 4;
constexpr LONG edgeWidth = 2;
constexpr LONG minimizedWidth = 160;
constexpr LONG minimizedHeight = 24;
constexpr LONG parkedMinimizedAt = -32000;
constexpr SIZE sizeWithoutDisplay = {1024, 768};

// Width in the high half, height in the low; 0 while no mode was set.
std::atomic<uint64_t> setSize{0};

// The first match among sizing frame, dialog frame and plain border sets the base width, and the
// two edge styles add to it. WS_THICKFRAME with WS_EX_CLIENTEDGE gives 4 + 2 = 6.
LONG frameWidth(DWORD style, DWORD exStyle) {
  LONG width = 0;
  if (style & WS_THICKFRAME) {
    width = sizingFrameWidth;
  } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
    width = fixedFrameWidth;
  } else if (style & WS_BORDER) {
    width = borderWidth;
  }
  if (exStyle & WS_EX_CLIENTEDGE) width += edgeWidth;
  if (exStyle & WS_EX_STATICEDGE) width += borderWidth;
  return width;
}

}  // namespace

FrameInsets frameInsets(DWORD style, DWORD exStyle, bool hasMenu) {
  LONG frame = frameWidth(style, exStyle);
  LONG top = frame;
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; testing for either
  // would give a merely bordered window a caption.
  if ((style & WS_CAPTION) == WS_CAPTION) top += captionHeight;
  if (hasMenu) top += menuHeight;
  return {frame, top, frame, frame};
}

SIZE screenSize() {
  // One load yields a width and a height that belong together, even while another thread sets a
  // new size.
  uint64_t size = setSize.load();
  if (size != 0) return {static_cast<LONG>(size >> 32), static_cast<LONG>(size & 0xFFFFFFFF)};
  if (DisplayBackend* display = activeDisplay()) {
    DisplayMode desktop = display->desktopMode();
    return {desktop.width, desktop.height};
  }
  return sizeWithoutDisplay;
}

void setScreenSize(LONG width, LONG height) {
  // The casts to uint32_t keep a negative height from spreading its sign bits into the width's
  // half. A size of 0 by 0 reads back as none set.
  setSize.store(static_cast<uint64_t>(static_cast<uint32_t>(width)) << 32 | static_cast<uint32_t>(height));
}

void forgetScreenSize() { setSize.store(0); }

RECT workArea() {
  SIZE screen = screenSize();
  return {0, 0, screen.cx, screen.cy};
}

RECT minimizedRect() {
  return {parkedMinimizedAt, parkedMinimizedAt, parkedMinimizedAt + minimizedWidth,
          parkedMinimizedAt + minimizedHeight};
}

RECT maximizedRect(DWORD style, DWORD exStyle, bool hasMenu) {
  FrameInsets insets = frameInsets(style, exStyle, hasMenu);
  RECT area = workArea();
  // The top moves up by the bottom inset, which is the bare frame, so caption and menu stay on the
  // screen. With a plain sizing frame on 1024 by 768 this gives {-4, -4, 1028, 772}.
  return {area.left - insets.left, area.top - insets.bottom, area.right + insets.right, area.bottom + insets.bottom};
}

RECT defaultOverlappedRect() {
  RECT area = workArea();
  LONG width = area.right - area.left, height = area.bottom - area.top;
  LONG left = area.left + width / 8, top = area.top + height / 8;
  // An eighth in from the left and top, three quarters of the area in size: 1024 by 768 gives
  // {128, 96, 896, 672}.
  return {left, top, left + width * 3 / 4, top + height * 3 / 4};
}

}  // namespace platform::windows

using namespace platform::windows;

int WINAPI GetSystemMetrics(int index) {
  SIZE screen = screenSize();
  RECT area = workArea();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXFULLSCREEN:
      return screen.cx;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
      return screen.cy;
    case SM_CYFULLSCREEN:
      // The height left under the caption of a window that fills the work area: 768 - 19 = 749.
      return area.bottom - area.top - captionHeight;
    case SM_CYCAPTION:
      return captionHeight;
    case SM_CYMENU:
      return menuHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return borderWidth;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return fixedFrameWidth;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return sizingFrameWidth;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return edgeWidth;
    case SM_CXMINIMIZED:
      return minimizedWidth;
    case SM_CYMINIMIZED:
      return minimizedHeight;
    case SM_CXMAXIMIZED:
      // Agrees with maximizedRect for a window with a sizing frame and no extra edges: 1024 + 2 *
      // 4 = 1032.
      return area.right - area.left + 2 * sizingFrameWidth;
    case SM_CYMAXIMIZED:
      return area.bottom - area.top + 2 * sizingFrameWidth;
    case SM_CMONITORS:
      return 1;
    default:
      return 0;
  }
}

BOOL WINAPI SystemParametersInfoA(UINT action, UINT, LPVOID pvParam, UINT) {
  if (action != SPI_GETWORKAREA) {
    SetLastError(ERROR_INVALID_SPI_VALUE);
    return FALSE;
  }
  *static_cast<RECT*>(pvParam) = workArea();
  return TRUE;
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  // Turns a client rectangle into the window rectangle around it. With a sizing frame, caption and
  // menu the top inset is 4 + 19 + 19 = 42, so {0, 0, 640, 480} becomes {-4, -42, 644, 484}.
  FrameInsets insets = frameInsets(style, exStyle, menu != FALSE);
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
