// GDI painting into a picture's surface, through the device context the surface lends.
#include <cstring>

#include "bitmap_by_name.h"
#include "picture.h"

HRESULT Picture::paintBitmap(HBITMAP bitmap, int srcX, int srcY, int srcWidth, int srcHeight) {
  if (bitmap == nullptr || surfaceObject == nullptr) return E_INVALIDARG;
  // A lost surface gets its memory back here but not its pixels; the blit below then covers the
  // whole surface.
  HRESULT result = surfaceObject->Restore();
  if (FAILED(result)) return result;

  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof(description));
  // GetSurfaceDesc needs dwSize filled in beforehand to know which structure it is given.
  description.dwSize = sizeof(description);
  surfaceObject->GetSurfaceDesc(&description);
  // Only a format that is nothing but a FOURCC code is refused; GDI cannot draw into it.
  if (description.ddpfPixelFormat.dwFlags == DDPF_FOURCC) return E_NOTIMPL;

  HDC bitmapDC = CreateCompatibleDC(nullptr);
  if (bitmapDC == nullptr) return E_FAIL;
  SelectObject(bitmapDC, bitmap);
  BITMAP info = {};
  GetObjectA(bitmap, sizeof(info), &info);
  // Zero means the full width, not what is left after srcX, so a caller with an offset passes its
  // own size.
  if (srcWidth == 0) srcWidth = info.bmWidth;
  if (srcHeight == 0) srcHeight = info.bmHeight;

  HDC surfaceDC = nullptr;
  result = surfaceObject->GetDC(&surfaceDC);
  if (FAILED(result)) {
    DeleteDC(bitmapDC);
    return result;
  }
  // The source is stretched to fit: a 64x64 bitmap on a 128x128 surface is doubled each way.
  StretchBlt(surfaceDC, 0, 0, static_cast<int>(description.dwWidth), static_cast<int>(description.dwHeight), bitmapDC,
             srcX, srcY, srcWidth, srcHeight, SRCCOPY);
  // The surface stays locked while its device context is out, so it goes back before anything else
  // can draw with it.
  result = surfaceObject->ReleaseDC(surfaceDC);
  DeleteDC(bitmapDC);
  return FAILED(result) ? result : S_OK;
}

HRESULT Picture::paintBitmapFile(const char* name, int width, int height) {
  if (surfaceObject == nullptr || name == nullptr) return E_INVALIDARG;
  HBITMAP bitmap = loadBitmapByName(name, width, height);
  if (bitmap == nullptr) return E_FAIL;
  HRESULT result = paintBitmap(bitmap, 0, 0, 0, 0);
  // paintBitmap has already deleted the device context that held the bitmap, so it is selected
  // nowhere and DeleteObject can free it.
  DeleteObject(bitmap);
  return FAILED(result) ? result : S_OK;
}

// Only the character cells are written. newPictureFromText makes the surface as large as the
// measured text and draws at 0, 0, so there the cells fill it.
HRESULT Picture::paintText(HFONT font, const char* text, int x, int y, COLORREF background, COLORREF foreground) {
  if (surfaceObject == nullptr || text == nullptr) return E_INVALIDARG;
  HRESULT result = surfaceObject->Restore();
  if (FAILED(result)) return result;
  HDC dc = nullptr;
  result = surfaceObject->GetDC(&dc);
  if (FAILED(result)) return result;
  SetBkColor(dc, background);
  SetTextColor(dc, foreground);
  if (font != nullptr) SelectObject(dc, font);
  // The background mode stays opaque: the character cells take the background colour.
  TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
  result = surfaceObject->ReleaseDC(dc);
  return FAILED(result) ? result : S_OK;
}
