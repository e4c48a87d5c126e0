// One off-screen DirectDraw surface, painted through GDI and drawn with or without its
// source colour key.
#pragma once

#include "win32.h"

class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // Both expect an empty picture: neither gives back a surface held before.
  HRESULT allocate(IDirectDraw7* directDraw, DDSURFACEDESC2* description);
  HRESULT adopt(IDirectDrawSurface7* surface);
  HRESULT release();

  // Without a reference of its own: valid while the picture holds it.
  IDirectDrawSurface7* surface();
  BOOL hasSourceKey();
  HRESULT setSourceKey(COLORREF color);
  // The raw pixel value the surface stores for a GDI colour (CLR_INVALID: the top-left pixel as it is).
  DWORD surfaceColor(COLORREF color);

  // GDI painting over the whole surface. A source width or height of 0 is the bitmap's own.
  HRESULT paintBitmap(HBITMAP bitmap, int srcX, int srcY, int srcWidth, int srcHeight);
  HRESULT paintBitmapFile(const char* name, int width, int height);
  HRESULT paintText(HFONT font, const char* text, int x, int y, COLORREF background, COLORREF foreground);

 private:
  IDirectDrawSurface7* surfaceObject;
  // As DirectDraw described the surface when it was made or adopted.
  DDSURFACEDESC2 surfaceDescription;
  BOOL sourceKeySet;
};
