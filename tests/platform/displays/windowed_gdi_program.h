// A windowed program of the time, drawn by the display tests: each frame it fills an
// off-screen surface, puts a red square on it, copies it to its window's place on the primary,
// then draws a green bar and a counter through its window's own DC, and waits for the vertical
// blank. `composed` is the frame by hand (the counter's cells are left to the font).
#pragma once

#include <cstdio>

#include "win32.h"

class WindowedGdiProgram {
 public:
  static constexpr uint32_t background = 0x004080, square = 0xFF0000, bar = 0x00FF00;
  static constexpr const char* title = "Windowed GDI";

  // A visible pop-up window at `place`, the primary and a clipper on the window.
  bool start(const RECT& place) {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = DefWindowProcA;
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.lpszClassName = "WindowedGdiProgram";
      registered = RegisterClassA(&windowClass) != 0;
    }
    window = CreateWindowExA(0, "WindowedGdiProgram", title, WS_POPUP, place.left, place.top,
                             place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    if (!window) return false;
    ShowWindow(window, SW_SHOWNORMAL);
    if ( DirectDrawCreate(nullptr, &directDraw, nullptr) != DD_OK ||
        directDraw->SetCooperativeLevel(window, DDSCL_NORMAL) != DD_OK)
      return false;
    DDSURFACEDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return directDraw->CreateSurface(&description, &primary, nullptr) == DD_OK &&
           directDraw->CreateClipper(0, &clipper, nullptr) == DD_OK && clipper->SetHWnd(0, window) == DD_OK &&
           primary->SetClipper(clipper) == DD_OK;
  }

  void stop() {
    for (IUnknown* object : {static_cast<IUnknown*>(back), static_cast<IUnknown*>(clipper),
                             static_cast<IUnknown*>(primary), static_cast<IUnknown*>(directDraw)})
      if (object) object->Release();
    if (window) DestroyWindow(window);
  }

  // Frame `number` at the window's present size and place.
  bool frame(int number) {
    RECT client{};
    GetClientRect(window, &client);
    if (!makeBack(client.right, client.bottom) || !fill(back, nullptr, background)) return false;
    RECT red = squareAt(number);
    if (!fill(back, &red, square)) return false;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    RECT place{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    if (primary->Blt(&place, back, nullptr, DDBLT_WAIT, nullptr) != DD_OK) return false;

    HDC dc = GetDC(window);
    if (!dc) return false;
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    RECT greenBar = barAt(number, client.bottom);
    FillRect(dc, &greenBar, green);
    DeleteObject(green);
    char counter[32];
    const int length = std::snprintf(counter, sizeof counter, "Frame %d", number);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 4, 24, counter, length);
    GetTextExtentPoint32A(dc, counter, length, &textExtent);
    ReleaseDC(window, dc);
    return directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr) == DD_OK;
  }

  // The frame by hand at client pixel (x, y) of a client area `height` tall; `text` is
  // set where the counter's cells are instead.
  uint32_t composed(int number, LONG x, LONG y, LONG height, bool& text) const {
    POINT at{x, y};
    RECT cells{4, 24, 4 + textExtent.cx, 24 + textExtent.cy};
    text = PtInRect(&cells, at) != 0;
    RECT greenBar = barAt(number, height), red = squareAt(number);
    if (PtInRect(&greenBar, at)) return bar;
    if (PtInRect(&red, at)) return square;
    return background;
  }

  HWND window = nullptr;

 private:
  static RECT squareAt(int number) { return {4 + 6 * number, 6, 16 + 6 * number, 18}; }
  // Across the bottom of the client area, longer each frame; past its edge on purpose.
  static RECT barAt(int number, LONG height) { return {-4, height - 10, 8 + 4 * number, height + 20}; }

  bool makeBack(LONG width, LONG height) {
    if (back && width == backWidth && height == backHeight) return true;
    if (back) back->Release();
    back = nullptr;
    DDSURFACEDESC description{};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    description.dwWidth = static_cast<DWORD>(width);
    description.dwHeight = static_cast<DWORD>(height);
    backWidth = width;
    backHeight = height;
    return directDraw->CreateSurface(&description, &back, nullptr) == DD_OK;
  }
  // `color` as 0xRRGGBB; the desktop is 32 bits deep.
  static bool fill(IDirectDrawSurface* surface, RECT* area, uint32_t color) {
    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = color;
    return surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects) == DD_OK;
  }

  IDirectDraw* directDraw = nullptr;
  IDirectDrawSurface* primary = nullptr;
  IDirectDrawClipper* clipper = nullptr;
  IDirectDrawSurface* back = nullptr;
  LONG backWidth = 0, backHeight = 0;
  SIZE textExtent{};
};
