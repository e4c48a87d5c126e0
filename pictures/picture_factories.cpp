// The screen's factories: pictures on its DirectDraw object, blank or filled from a bitmap or text.
#include <cstring>
#include <new>

#include "bitmap_by_name.h"
#include "picture.h"
#include "screen.h"

namespace {

// An off-screen surface of the display's own format, wherever DirectDraw puts it. On failure
// nothing is left: the out-parameter is null and the picture destroyed.
HRESULT allocatePicture(IDirectDraw7* directDraw, DWORD width, DWORD height, Picture** out) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof(description));
  description.dwSize = sizeof(description);
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  description.dwWidth = width;
  description.dwHeight = height;

  *out = new (std::nothrow) Picture();
  if (*out == nullptr) return E_OUTOFMEMORY;
  HRESULT result = (*out)->allocate(directDraw, &description);
  if (FAILED(result)) {
    delete *out;
    *out = nullptr;
  }
  return result;
}

}  // namespace

HRESULT Screen::newPicture(Picture** out, DWORD width, DWORD height) {
  if (directDrawObject == nullptr) return E_POINTER;
  if (out == nullptr) return E_INVALIDARG;
  HRESULT result = allocatePicture(directDrawObject, width, height, out);
  return FAILED(result) ? result : S_OK;
}

HRESULT Screen::newPictureFromBitmap(Picture** out, const char* name, int width, int height) {
  if (directDrawObject == nullptr || name == nullptr || out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  HBITMAP bitmap = loadBitmapByName(name, width, height);
  if (bitmap == nullptr) return E_FAIL;

  // The picture takes the bitmap's size as loaded, stretched or not.
  BITMAP info = {};
  GetObjectA(bitmap, sizeof(info), &info);
  HRESULT result =
      allocatePicture(directDrawObject, static_cast<DWORD>(info.bmWidth), static_cast<DWORD>(info.bmHeight), out);
  if (SUCCEEDED(result)) result = (*out)->paintBitmap(bitmap, 0, 0, 0, 0);
  DeleteObject(bitmap);
  // A picture whose painting failed still goes to the caller, who deletes it.
  return FAILED(result) ? result : S_OK;
}

HRESULT Screen::newPictureFromText(Picture** out, HFONT font, const char* text, COLORREF background,
                                   COLORREF foreground) {
  if (directDrawObject == nullptr || text == nullptr || out == nullptr) return E_INVALIDARG;
  *out = nullptr;

  // Measured on the whole screen's device context; without a size there is no surface to make.
  HDC screenDC = GetDC(nullptr);
  if (screenDC == nullptr) return E_FAIL;
  if (font != nullptr) SelectObject(screenDC, font);
  SIZE extent = {};
  const BOOL measured = GetTextExtentPoint32A(screenDC, text, static_cast<int>(std::strlen(text)), &extent);
  ReleaseDC(nullptr, screenDC);
  if (!measured) return E_FAIL;

  HRESULT result =
      allocatePicture(directDrawObject, static_cast<DWORD>(extent.cx), static_cast<DWORD>(extent.cy), out);
  if (SUCCEEDED(result)) result = (*out)->paintText(font, text, 0, 0, background, foreground);
  return FAILED(result) ? result : S_OK;
}
