// Per-frame work: clear the back buffer, copy onto it, and present it.
#include <cstring>

#include "picture.h"
#include "screen.h"

HRESULT Screen::showFrame() {
  if (frontSurface == nullptr || backSurface == nullptr) return E_POINTER;
  for (;;) {
    HRESULT result =
        windowed ? frontSurface->Blt(&bounds, backSurface, nullptr, DDBLT_WAIT, nullptr) : frontSurface->Flip(nullptr, 0);
    if (result == DDERR_SURFACELOST) {
      // Contents are not restored: every frame redraws the whole back buffer.
      frontSurface->Restore();
      backSurface->Restore();
    }
    // A flip still pending is retried at once; this is the one place the program waits.
    if (result != DDERR_WASSTILLDRAWING) return result;
  }
}

HRESULT Screen::fillBackBuffer(DWORD fillValue) {
  if (backSurface == nullptr) return E_POINTER;
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof(effects));
  effects.dwSize = sizeof(effects);
  // A raw pixel value of the back buffer's format, not a GDI colour.
  effects.dwFillColor = fillValue;
  return backSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &effects);
}

HRESULT Screen::copySurface(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* sourceRect, DWORD transferFlags) {
  if (backSurface == nullptr) return E_POINTER;
  return backSurface->BltFast(x, y, source, sourceRect, transferFlags);
}

HRESULT Screen::copySurfaceKeyed(DWORD x, DWORD y, IDirectDrawSurface7* source, RECT* sourceRect) {
  return copySurface(x, y, source, sourceRect, DDBLTFAST_SRCCOLORKEY);
}

HRESULT Screen::drawPicture(DWORD x, DWORD y, Picture* picture, RECT* sourceRect) {
  if (picture == nullptr) return E_INVALIDARG;
  DWORD transferFlags = picture->hasSourceKey() ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY;
  return copySurface(x, y, picture->surface(), sourceRect, transferFlags);
}

HRESULT Screen::displayBitmap(HBITMAP bitmap, IDirectDrawPalette* palette) {
  if (frontSurface == nullptr || backSurface == nullptr) return E_POINTER;
  if (palette != nullptr) frontSurface->SetPalette(palette);
  // The temporary picture takes and gives back a reference of its own; the screen keeps its.
  Picture backBuffer;
  backBuffer.adopt(backSurface);
  if (FAILED(backBuffer.paintBitmap(bitmap, 0, 0, 0, 0))) return E_FAIL;
  return showFrame();
}
