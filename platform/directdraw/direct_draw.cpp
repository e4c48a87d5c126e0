#include "direct_draw.h"

#include "adapter.h"
#include "clipper.h"
#include "palette.h"
#include "pixel_format.h"
#include "surface.h"

namespace platform::directdraw {

namespace {

const DWORD offeredCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_OFFSCREENPLAIN |
                          DDSCAPS_3DDEVICE | DDSCAPS_TEXTURE | DDSCAPS_WRITEONLY | DDSCAPS_SYSTEMMEMORY |
                          DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;

}  // namespace

SoftwareDirectDraw::SoftwareDirectDraw() : ComObject(ObjectKind::DirectDraw, IID_IDirectDraw7) {}

SoftwareDirectDraw::~SoftwareDirectDraw() { giveBackDisplay(); }

bool SoftwareDirectDraw::exclusive() const { return exclusiveOwner() == this; }

void SoftwareDirectDraw::giveBackDisplay() {
  if (changedMode) restoreDesktopMode();
  changedMode = false;
  if (exclusive()) giveBackExclusive(window);
}

HRESULT SoftwareDirectDraw::setCooperativeLevel(HWND newWindow, DWORD flags) {
  bool wantsExclusive = flags & DDSCL_EXCLUSIVE;
  if (wantsExclusive != ((flags & DDSCL_FULLSCREEN) != 0)) return DDERR_INVALIDPARAMS;
  if (!wantsExclusive && !(flags & DDSCL_NORMAL)) return DDERR_INVALIDPARAMS;
  if (wantsExclusive) {
    if (!newWindow) return DDERR_INVALIDPARAMS;
    if (exclusiveOwner() && !exclusive()) return DDERR_EXCLUSIVEMODEALREADYSET;
    if (exclusive() && newWindow != window) giveBackExclusive(window);
    if (!exclusive()) takeExclusive(this, newWindow);
  } else {
    giveBackDisplay();
  }
  level = flags;
  window = newWindow;
  return DD_OK;
}

HRESULT SoftwareDirectDraw::setDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  if (exclusiveOwner() && !exclusive()) return DDERR_NOEXCLUSIVEMODE;
  DisplayMode mode{static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int32_t>(bitsPerPixel)};
  HRESULT result = checkMode(mode);
  if (FAILED(result)) return result;
  changeMode(mode);
  changedMode = true;
  return DD_OK;
}

HRESULT SoftwareDirectDraw::createSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface) {
  if (!description || !surface || description->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  if (!level) return DDERR_NOCOOPERATIVELEVELSET;
  DWORD requested = (description->dwFlags & DDSD_CAPS) ? description->ddsCaps.dwCaps : 0;
  if (requested & ~offeredCaps) return DDERR_INVALIDCAPS;
  bool flipping = requested & DDSCAPS_FLIP;
  if (flipping != ((requested & DDSCAPS_COMPLEX) != 0)) return DDERR_INVALIDCAPS;
  DWORD backBuffers = 0;
  if (flipping) {
    if (!(description->dwFlags & DDSD_BACKBUFFERCOUNT) || description->dwBackBufferCount == 0) return DDERR_INVALIDCAPS;
    backBuffers = description->dwBackBufferCount;
  }

  DWORD caps = (requested & ~(DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM)) | DDSCAPS_SYSTEMMEMORY;
  DisplayMode mode = currentMode();
  PixelFormat format = formatOfDisplayBits(mode.bitsPerPixel);
  DWORD width, height;
  if (requested & DDSCAPS_PRIMARYSURFACE) {
    if (flipping && !exclusive()) return DDERR_NOEXCLUSIVEMODE;
    width = mode.width;
    height = mode.height;
    caps |= DDSCAPS_VISIBLE | (flipping ? DDSCAPS_FRONTBUFFER : 0);
  } else {
    const DWORD sized = DDSD_WIDTH | DDSD_HEIGHT;
    if ((description->dwFlags & sized) != sized || !description->dwWidth || !description->dwHeight) {
      return DDERR_INVALIDPARAMS;
    }
    width = description->dwWidth;
    height = description->dwHeight;
    if ((description->dwFlags & DDSD_PIXELFORMAT) && !formatFromDescription(description->ddpfPixelFormat, format)) {
      return DDERR_INVALIDPIXELFORMAT;
    }
  }
  Surface* made = nullptr;
  HRESULT result = Surface::create(this, caps, width, height, format, backBuffers, &made);
  if (FAILED(result)) return result;
  *surface = made;
  return DD_OK;
}

HRESULT SoftwareDirectDraw::SetCooperativeLevel(HWND hWnd, DWORD dwFlags) {
  return intercept(DirectDrawCall::SetCooperativeLevel, this, [&] { return setCooperativeLevel(hWnd, dwFlags); });
}

HRESULT SoftwareDirectDraw::SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP, DWORD, DWORD) {
  return intercept(DirectDrawCall::SetDisplayMode, this, [&] { return setDisplayMode(dwWidth, dwHeight, dwBPP); });
}

HRESULT SoftwareDirectDraw::RestoreDisplayMode() {
  return intercept(DirectDrawCall::RestoreDisplayMode, this, [&] {
    if (exclusiveOwner() && !exclusive()) return DDERR_NOEXCLUSIVEMODE;
    if (changedMode) restoreDesktopMode();
    changedMode = false;
    return DD_OK;
  });
}

HRESULT SoftwareDirectDraw::CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPDIRECTDRAWSURFACE7* lplpDDSurface,
                                          IUnknown* pUnkOuter) {
  return intercept(DirectDrawCall::CreateSurface, this, [&] {
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    return createSurface(lpDDSurfaceDesc2, lplpDDSurface);
  });
}

HRESULT SoftwareDirectDraw::CreateClipper(DWORD, LPDIRECTDRAWCLIPPER* lplpDDClipper, IUnknown* pUnkOuter) {
  return intercept(DirectDrawCall::CreateClipper, this, [&] {
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    if (!lplpDDClipper) return DDERR_INVALIDPARAMS;
    *lplpDDClipper = new Clipper;
    return DD_OK;
  });
}

HRESULT SoftwareDirectDraw::CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpDDColorArray,
                                          LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) {
  return intercept(DirectDrawCall::CreatePalette, this, [&] {
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    if (!lplpDDPalette || !lpDDColorArray) return DDERR_INVALIDPARAMS;
    if (!level) return DDERR_NOCOOPERATIVELEVELSET;
    if (!(dwFlags & DDPCAPS_8BIT)) {
      return (dwFlags & (DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT)) ? DDERR_UNSUPPORTED : DDERR_INVALIDPARAMS;
    }
    *lplpDDPalette = new Palette(this, dwFlags, lpDDColorArray);
    return DD_OK;
  });
}

HRESULT SoftwareDirectDraw::GetDisplayMode(LPDDSURFACEDESC2 lpDDSurfaceDesc2) {
  if (!lpDDSurfaceDesc2 || lpDDSurfaceDesc2->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  DisplayMode mode = currentMode();
  PixelFormat format = formatOfDisplayBits(mode.bitsPerPixel);
  *lpDDSurfaceDesc2 = DDSURFACEDESC2{};
  lpDDSurfaceDesc2->dwSize = sizeof(DDSURFACEDESC2);
  lpDDSurfaceDesc2->dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  lpDDSurfaceDesc2->dwWidth = mode.width;
  lpDDSurfaceDesc2->dwHeight = mode.height;
  lpDDSurfaceDesc2->lPitch = mode.width * bytesPerPixel(format);
  lpDDSurfaceDesc2->ddpfPixelFormat = describeFormat(format);
  return DD_OK;
}

HRESULT SoftwareDirectDraw::Initialize(GUID*) { return DDERR_ALREADYINITIALIZED; }

// Nothing is in video memory and nothing is drawn asynchronously: these have nothing to do.
HRESULT SoftwareDirectDraw::Compact() { return DD_OK; }
HRESULT SoftwareDirectDraw::FlipToGDISurface() { return DD_OK; }
HRESULT SoftwareDirectDraw::WaitForVerticalBlank(DWORD, HANDLE) { return DD_OK; }
HRESULT SoftwareDirectDraw::TestCooperativeLevel() { return DD_OK; }

// Not offered by this adapter.
HRESULT SoftwareDirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7*) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::EnumDisplayModes(DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMMODESCALLBACK2) {
  return DDERR_UNSUPPORTED;
}
HRESULT SoftwareDirectDraw::EnumSurfaces(DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMSURFACESCALLBACK7) {
  return DDERR_UNSUPPORTED;
}
HRESULT SoftwareDirectDraw::GetCaps(LPDDCAPS, LPDDCAPS) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetFourCCCodes(LPDWORD, LPDWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE7*) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetMonitorFrequency(LPDWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetScanLine(LPDWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetVerticalBlankStatus(LPBOOL) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetAvailableVidMem(LPDDSCAPS2, LPDWORD, LPDWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetSurfaceFromDC(HDC, LPDIRECTDRAWSURFACE7*) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::RestoreAllSurfaces() { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2, DWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::StartModeTest(LPSIZE, DWORD, DWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::EvaluateMode(DWORD, DWORD*) { return DDERR_UNSUPPORTED; }

}  // namespace platform::directdraw
