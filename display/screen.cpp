/*
 * Sets up and tears down the DirectDraw objects that the drawing code works on: a front surface, a
 * back surface, and the window they belong to. Full screen gets a flipping chain, while a window
 * gets the desktop's primary surface plus a separate off-screen back buffer and a clipper. Both
 * ways of opening first release whatever was open, and record the window and mode only once every
 * DirectDraw step has succeeded. That mode decides whether a frame is flipped or copied, and the
 * bounds computed here are where the copy lands.
 */
#include "screen.h"

#include <cstring>

namespace {

// DirectDraw checks dwSize to tell which structure it was handed, so the size must be set; the
// zeroed rest leaves unused fields and capability bits clear.
DDSURFACEDESC2 emptyDescription() {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof(description));
  description.dwSize = sizeof(description);
  return description;
}

}  // namespace

Screen::Screen()
    : directDrawObject(nullptr), frontSurface(nullptr), backSurface(nullptr), window(nullptr), bounds(), windowed(0) {}

Screen::~Screen() { Screen::releaseObjects(); }

HRESULT Screen::openFullScreen(HWND window, DWORD width, DWORD height, DWORD bitsPerPixel) {
  releaseObjects();
  if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDrawObject), IID_IDirectDraw7, nullptr)))
    return E_FAIL;
  if (FAILED(directDrawObject->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE))) return E_FAIL;
  if (FAILED(directDrawObject->SetDisplayMode(width, height, bitsPerPixel, 0, 0))) return E_FAIL;

  // One CreateSurface call makes both buffers: the front is returned, and its single back buffer
  // is then fetched as an attached surface.
  DDSURFACEDESC2 chain = emptyDescription();
  chain.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  chain.dwBackBufferCount = 1;
  chain.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
  if (FAILED(directDrawObject->CreateSurface(&chain, &frontSurface, nullptr))) return E_FAIL;

  DDSCAPS2 backBufferCaps;
  std::memset(&backBufferCaps, 0, sizeof(backBufferCaps));
  backBufferCaps.dwCaps = DDSCAPS_BACKBUFFER;
  if (FAILED(frontSurface->GetAttachedSurface(&backBufferCaps, &backSurface))) return E_FAIL;
  // The screen's own second reference, which releaseObjects gives back; the attachment query's
  // goes with the chain when the front is released.
  backSurface->AddRef();

  // Both members must be set before refreshBounds, which reads them; the parameter hides the
  // member, hence this->.
  this->window = window;
  windowed = 0;
  refreshBounds();
  return S_OK;
}

HRESULT Screen::openWindowed(HWND window, LONG width, LONG height) {
  releaseObjects();
  if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDrawObject), IID_IDirectDraw7, nullptr)))
    return E_FAIL;
  if (FAILED(directDrawObject->SetCooperativeLevel(window, DDSCL_NORMAL))) return E_FAIL;

  // The style is changed before the window is measured, because the frame's thickness depends on
  // it.
  DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  style &= ~static_cast<DWORD>(WS_POPUP);
  style |= WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX;
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(style));

  // Width and height mean the client area. With borders of 8 and a caption of 31, 800x600 grows to
  // {-8, -31, 808, 608}, so the window is made 816x639.
  RECT outer = {0, 0, width, height};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), GetMenu(window) != nullptr,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);

  // Only the top-left corner is brought onto the work area; a window may still stick out right or below.
  RECT workArea = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  RECT placed = {};
  GetWindowRect(window, &placed);
  // With a work area starting at 0, a left edge of -20 becomes 0, while one of 300 stays.
  if (placed.left < workArea.left) placed.left = workArea.left;
  if (placed.top < workArea.top) placed.top = workArea.top;
  SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

  DDSURFACEDESC2 primary = emptyDescription();
  primary.dwFlags = DDSD_CAPS;
  primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (FAILED(directDrawObject->CreateSurface(&primary, &frontSurface, nullptr))) return E_FAIL;

  DDSURFACEDESC2 backBuffer = emptyDescription();
  backBuffer.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  backBuffer.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE;
  backBuffer.dwWidth = static_cast<DWORD>(width);
  backBuffer.dwHeight = static_cast<DWORD>(height);
  if (FAILED(directDrawObject->CreateSurface(&backBuffer, &backSurface, nullptr))) return E_FAIL;

  // The primary surface covers the whole desktop, so the clipper confines copies to the visible
  // part of this window.
  IDirectDrawClipper* clipper = nullptr;
  if (FAILED(directDrawObject->CreateClipper(0, &clipper, nullptr))) return E_FAIL;
  if (FAILED(clipper->SetHWnd(0, window)) || FAILED(frontSurface->SetClipper(clipper))) {
    clipper->Release();
    return E_FAIL;
  }
  // The front surface keeps its own reference on the clipper.
  clipper->Release();

  this->window = window;
  windowed = 1;
  refreshBounds();
  return S_OK;
}

// Each pointer is nulled once released, so a repeated call does nothing. The surfaces go before
// the DirectDraw object that made them, and the cooperative level returns to normal while that
// object still exists.
HRESULT Screen::releaseObjects() {
  if (backSurface != nullptr) {
    backSurface->Release();
    backSurface = nullptr;
  }
  if (frontSurface != nullptr) {
    frontSurface->Release();
    frontSurface = nullptr;
  }
  if (directDrawObject != nullptr) {
    directDrawObject->SetCooperativeLevel(window, DDSCL_NORMAL);
    directDrawObject->Release();
    directDrawObject = nullptr;
  }
  return S_OK;
}

// In a window, bounds is the client area in screen coordinates: 800x600 at (100, 50) gives {100,
// 50, 900, 650}. It is a snapshot, so it must be taken again after the window moves or changes
// size.
HRESULT Screen::refreshBounds() {
  if (windowed) {
    GetClientRect(window, &bounds);
    POINT topLeft = {bounds.left, bounds.top};
    POINT bottomRight = {bounds.right, bounds.bottom};
    ClientToScreen(window, &topLeft);
    ClientToScreen(window, &bottomRight);
    bounds = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  } else {
    bounds = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  return S_OK;
}

HRESULT Screen::attachClipper() {
  if (directDrawObject == nullptr || frontSurface == nullptr) return E_POINTER;
  IDirectDrawClipper* clipper = nullptr;
  HRESULT result = directDrawObject->CreateClipper(0, &clipper, nullptr);
  if (FAILED(result)) return result;
  result = clipper->SetHWnd(0, window);
  if (SUCCEEDED(result)) result = frontSurface->SetClipper(clipper);
  // Released on success and failure alike, since a surface that accepted the clipper holds its own
  // reference.
  clipper->Release();
  return FAILED(result) ? result : S_OK;
}

IDirectDraw7* Screen::directDraw() { return directDrawObject; }
