// The display: the DirectDraw object and the two surfaces every frame passes through, set up
// exclusive full-screen (a flipping chain) or windowed (a clipped primary and an off-screen
// back buffer that is copied into the client area).
#pragma once

#include "win32.h"

class Picture;

// Final: nothing derives from it, so deleting a Screen through its own type is safe with
// the destructor not virtual.
class Screen final {
 public:
  Screen();
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // Modes. Every failing step is E_FAIL and leaves what was made until the next release.
  HRESULT openFullScreen(HWND window, DWORD width, DWORD height, DWORD bitsPerPixel);
  HRESULT openWindowed(HWND window, LONG width, LONG height);
  virtual HRESULT releaseObjects();
  HRESULT refreshBounds();
  HRESULT attachClipper();
  // The object held, without a reference of its own; null while no mode is open.
  IDirectDraw7* directDraw();

  // Drawing onto the back buffer and presenting it.
  HRESULT showFrame();
  HRESULT fillBackBuffer(DWORD fillValue);
  HRESULT copySurface(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* sourceRect, DWORD transferFlags);
  HRESULT copySurfaceKeyed(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* sourceRect);
  HRESULT drawPicture(DWORD x, DWORD y, Picture* picture, RECT* sourceRect);
  HRESULT displayBitmap(HBITMAP bitmap, IDirectDrawPalette* palette);

  // Palettes for 8-bit displays.
  HRESULT setFrontPalette(IDirectDrawPalette* palette);
  HRESULT makePaletteFromBitmap(IDirectDrawPalette** paletteOut, const char* name);

  // Pictures on this screen's DirectDraw object; the caller owns and deletes them.
  HRESULT newPicture(Picture** out, DWORD width, DWORD height);
  HRESULT newPictureFromBitmap(Picture** out, const char* name, int width, int height);
  HRESULT newPictureFromText(Picture** out, HFONT font, const char* text, COLORREF background, COLORREF foreground);

  // What the screen holds, in this order. Owned: one reference each, the back buffer
  // full-screen two.
  IDirectDraw7* directDrawObject;
  IDirectDrawSurface7* frontSurface;
  // Full-screen: the chain's back buffer. Windowed: an off-screen surface.
  IDirectDrawSurface7* backSurface;
  HWND window;
  // Screen coordinates that presentation fills; set by refreshBounds only.
  RECT bounds;
  LONG windowed;
};
