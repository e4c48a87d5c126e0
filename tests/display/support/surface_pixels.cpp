/*
 * Reads, writes and describes surfaces for the tests. Pixel access goes through one helper that
 * locks the whole surface, finds a row and hands it to a callback, so each access is a complete
 * lock and unlock. Coordinates are not checked against the surface's size.
 */
#include "surface_pixels.h"

#include <cstring>

namespace {

// Calls `visit(row pointer, bytes per pixel)` for row y while the surface is locked.
template <typename Visit>
void withLockedRow(IDirectDrawSurface7* surface, int y, Visit visit) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof(description));
  description.dwSize = sizeof(description);
  // On a failed lock the visitor is not run: pixelAt then returns 0 and the writers change
  // nothing.
  if (surface->Lock(nullptr, &description, DDLOCK_WAIT, nullptr) != DD_OK) return;
  // Rows are lPitch bytes apart, which may be more than width times pixel size.
  BYTE* row = static_cast<BYTE*>(description.lpSurface) + y * description.lPitch;
  visit(row, static_cast<int>(description.ddpfPixelFormat.dwRGBBitCount / 8));
  surface->Unlock(nullptr);
}

}  // namespace

DDSURFACEDESC2 describeSurface(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof(description));
  description.dwSize = sizeof(description);
  surface->GetSurfaceDesc(&description);
  return description;
}

DWORD pixelAt(IDirectDrawSurface7* surface, int x, int y) {
  DWORD value = 0;
  // Only the low bytes are filled: a 16-bit pixel 0xF800 reads as 0x0000F800.
  withLockedRow(surface, y, [&](BYTE* row, int bytes) { std::memcpy(&value, row + x * bytes, bytes); });
  return value;
}

void setPixelAt(IDirectDrawSurface7* surface, int x, int y, DWORD value) {
  withLockedRow(surface, y, [&](BYTE* row, int bytes) { std::memcpy(row + x * bytes, &value, bytes); });
}

void fillPixels(IDirectDrawSurface7* surface, DWORD value) {
  const DDSURFACEDESC2 description = describeSurface(surface);
  for (DWORD y = 0; y < description.dwHeight; ++y) {
    withLockedRow(surface, static_cast<int>(y), [&](BYTE* row, int bytes) {
      for (DWORD x = 0; x < description.dwWidth; ++x) std::memcpy(row + x * bytes, &value, bytes);
    });
  }
}

DWORD rgb565(COLORREF color) {
  // Pure red gives 31 << 11 = 0xF800.
  return ((GetRValue(color) >> 3) << 11) | ((GetGValue(color) >> 2) << 5) | (GetBValue(color) >> 3);
}

ULONG referenceCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}
