#include "picture.h"

#include <cstring>

namespace {

// The low bitCount bits of the little-endian word at the start of the surface. Only the bytes
// those bits lie in are read: a narrow surface's row may end before a whole word.
DWORD topLeftPixel(const BYTE* bits, DWORD bitCount) {
  const DWORD bytes = bitCount >= 32 ? 4 : (bitCount + 7) / 8;
  DWORD word = 0;
  for (DWORD i = 0; i < bytes; ++i) word |= static_cast<DWORD>(bits[i]) << (8 * i);
  if (bitCount < 32) word &= (1u << bitCount) - 1;
  return word;
}

}  // namespace

Picture::Picture() : surfaceObject(nullptr), surfaceDescription(), sourceKeySet(0) {}

Picture::~Picture() { release(); }

HRESULT Picture::allocate(IDirectDraw7* directDraw, DDSURFACEDESC2* description) {
  HRESULT result = directDraw->CreateSurface(description, &surfaceObject, nullptr);
  if (FAILED(result)) return result;
  surfaceDescription.dwSize = sizeof(surfaceDescription);
  surfaceObject->GetSurfaceDesc(&surfaceDescription);
  return S_OK;
}

HRESULT Picture::adopt(IDirectDrawSurface7* surface) {
  surfaceObject = surface;
  if (surface != nullptr) {
    surface->AddRef();
    surfaceDescription.dwSize = sizeof(surfaceDescription);
    surface->GetSurfaceDesc(&surfaceDescription);
  }
  return S_OK;
}

HRESULT Picture::release() {
  if (surfaceObject != nullptr) {
    surfaceObject->Release();
    surfaceObject = nullptr;
  }
  return S_OK;
}

IDirectDrawSurface7* Picture::surface() { return surfaceObject; }

BOOL Picture::hasSourceKey() { return sourceKeySet; }

HRESULT Picture::setSourceKey(COLORREF color) {
  if (surfaceObject == nullptr) return E_POINTER;
  // Set before the key is known: the flag says a key was asked for, not that it took.
  sourceKeySet = 1;
  DDCOLORKEY key;
  key.dwColorSpaceLowValue = surfaceColor(color);
  key.dwColorSpaceHighValue = surfaceColor(color);
  return surfaceObject->SetColorKey(DDCKEY_SRCBLT, &key);
}

// GDI's own colour matching decides the value: the colour is written into the top-left pixel,
// read back raw through a lock, and the old colour put back.
DWORD Picture::surfaceColor(COLORREF color) {
  if (surfaceObject == nullptr) return 0;
  DWORD result = CLR_INVALID;
  const bool writes = color != CLR_INVALID;

  bool saved = false;
  COLORREF savedColor = 0;
  HDC dc = nullptr;
  if (writes && surfaceObject->GetDC(&dc) == DD_OK) {
    savedColor = GetPixel(dc, 0, 0);
    SetPixel(dc, 0, 0, color);
    surfaceObject->ReleaseDC(dc);
    saved = true;
  }

  DDSURFACEDESC2 locked;
  std::memset(&locked, 0, sizeof(locked));
  locked.dwSize = sizeof(locked);
  if (surfaceObject->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) == DD_OK) {
    const DWORD bitCount = locked.ddpfPixelFormat.dwRGBBitCount;
    result = topLeftPixel(static_cast<const BYTE*>(locked.lpSurface), bitCount);
    surfaceObject->Unlock(nullptr);
  }

  if (saved && surfaceObject->GetDC(&dc) == DD_OK) {
    SetPixel(dc, 0, 0, savedColor);
    surfaceObject->ReleaseDC(dc);
  }
  return result;
}
