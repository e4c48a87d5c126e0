/*
 * Holds the display state of one DirectDraw object and makes its surfaces, palettes and clippers.
 * setCooperativeLevel records the level and window and takes or gives back exclusive ownership of
 * the display. That ownership is shared between objects, so the mode calls first ask whether
 * another object has it. A level must be set before surfaces or palettes can be made, and
 * changedMode remembers whether this object still owes the desktop its mode. When the owner or the
 * mode changes, display surfaces are marked lost through Surface. Calls about existing surfaces
 * walk Surface::surfacesOf(this).
 */
#include "direct_draw.h"

#include "adapter.h"
#include "clipper.h"
#include "display_mode_description.h"
#include "palette.h"
#include "surface.h"
#include "surface_descriptions.h"

namespace platform::directdraw {

// Surfaces made through the first versions hold no reference on the object, and may outlive it.
SoftwareDirectDraw::~SoftwareDirectDraw() {
  giveBackDisplay();
  for (Surface* surface : Surface::surfacesOf(this)) surface->ownerGone();
}

// The owner is compared by its IDirectDraw7 address, so setCooperativeLevel must hand
// takeExclusive this same cast and cast the owner back to the same type.
bool SoftwareDirectDraw::exclusive() const { return exclusiveOwner() == static_cast<const IDirectDraw7*>(this); }

// Undoes only what this object did: the mode if it changed it, the ownership if it holds it. A
// repeated call therefore does nothing, and the destructor can call it whatever level was set.
void SoftwareDirectDraw::giveBackDisplay() {
  if (changedMode) restoreDesktopMode();
  changedMode = false;
  if (exclusive()) giveBackExclusive(window);
}

// Every refusal comes before the first change, so a failed call leaves level, window and ownership
// as they were.
HRESULT SoftwareDirectDraw::setCooperativeLevel(HWND newWindow, DWORD flags) {
  const void* previousOwner = exclusiveOwner();
  bool wantsExclusive = flags & DDSCL_EXCLUSIVE;
  // Exclusive goes with full screen; full screen alone is the normal level.
  if (wantsExclusive && !(flags & DDSCL_FULLSCREEN)) return DDERR_INVALIDPARAMS;
  // Flags with neither DDSCL_NORMAL nor DDSCL_EXCLUSIVE are refused, 0 among them. A successful
  // call therefore leaves level nonzero, which createSurface and CreatePalette take as the sign
  // that one was set.
  if (!wantsExclusive && !(flags & DDSCL_NORMAL)) return DDERR_INVALIDPARAMS;
  if (wantsExclusive) {
    if (!newWindow) return DDERR_INVALIDPARAMS;
    if (exclusiveOwner() && !exclusive()) return DDERR_EXCLUSIVEMODEALREADYSET;
    // An owner that changes its window gives up the old one and takes the display again for the
    // new one. The owner is then the same as before, so no surfaces are lost below.
    if (exclusive() && newWindow != window) giveBackExclusive(window);
    if (!exclusive()) takeExclusive(static_cast<const IDirectDraw7*>(this), newWindow);
  } else {
    // Going to the normal level also undoes a mode set earlier. `window` must still be the old one
    // here, since giveBackDisplay passes it on; it is replaced only afterwards.
    giveBackDisplay();
  }
  level = flags;
  window = newWindow;
  // The display changed hands: only the new exclusive owner keeps its surfaces.
  if (exclusiveOwner() != previousOwner) {
    // After a return to the normal level the owner is null, and no object's display surfaces are
    // spared.
    Surface::loseDisplaySurfaces(static_cast<const IDirectDraw7*>(exclusiveOwner()));
  }
  return DD_OK;
}

// Exclusive ownership is not required: the call is refused only while another object has it.
HRESULT SoftwareDirectDraw::setDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
  if (exclusiveOwner() && !exclusive()) return DDERR_NOEXCLUSIVEMODE;
  DisplayMode mode{static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int32_t>(bitsPerPixel)};
  HRESULT result = checkMode(mode);
  if (FAILED(result)) return result;
  // Read before changeMode, since currentMode answers the new mode afterwards.
  DisplayMode previous = currentMode();
  changeMode(mode);
  // Set even when the mode is the same as before, so the desktop mode is still restored later.
  changedMode = true;
  if (previous.width != mode.width || previous.height != mode.height || previous.bitsPerPixel != mode.bitsPerPixel) {
    // Null spares nobody, not even the exclusive owner. Setting 640x480x8 twice loses surfaces at
    // most the first time, because the second call finds all three values equal.
    Surface::loseDisplaySurfaces(nullptr);
  }
  return DD_OK;
}

// The level comes first: before it, even a missing description is not looked at.
HRESULT SoftwareDirectDraw::createSurface(const SurfaceOrigin& origin, LPDDSURFACEDESC2 description,
                                          LPDIRECTDRAWSURFACE7* surface) {
  if (!level) return DDERR_NOCOOPERATIVELEVELSET;
  // These refusals leave *surface untouched; later failures leave it null, because `made` is
  // copied out only on success.
  if (!description || !surface || description->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  *surface = nullptr;
  SurfaceRequest request;
  HRESULT result = readSurfaceRequest(*description, currentMode(), exclusive(), request);
  if (FAILED(result)) return result;
  Surface* made = nullptr;
  result = Surface::create(origin, request, &made);
  if (FAILED(result)) return result;
  *surface = made;
  return DD_OK;
}

HRESULT SoftwareDirectDraw::SetCooperativeLevel(HWND hWnd, DWORD dwFlags) {
  return intercept(DirectDrawCall::SetCooperativeLevel, this, [&] { return setCooperativeLevel(hWnd, dwFlags); });
}

// The refresh rate and the flags are ignored.
HRESULT SoftwareDirectDraw::SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP, DWORD, DWORD) {
  return intercept(DirectDrawCall::SetDisplayMode, this, [&] { return setDisplayMode(dwWidth, dwHeight, dwBPP); });
}

HRESULT SoftwareDirectDraw::RestoreDisplayMode() {
  return intercept(DirectDrawCall::RestoreDisplayMode, this, [&] {
    // The level and the ownership stay as they are; only the mode goes back. With no mode changed
    // the call still succeeds.
    if (exclusiveOwner() && !exclusive()) return DDERR_NOEXCLUSIVEMODE;
    if (changedMode) restoreDesktopMode();
    changedMode = false;
    return DD_OK;
  });
}

HRESULT SoftwareDirectDraw::CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPDIRECTDRAWSURFACE7* lplpDDSurface,
                                          IUnknown* pUnkOuter) {
  return createSurfaceAs(SurfaceOrigin{this, static_cast<IDirectDraw7*>(this), 7}, lpDDSurfaceDesc2, lplpDDSurface,
                         pUnkOuter);
}

// Shared by CreateSurface and the older interfaces, which differ in the origin they pass.
// Aggregation is refused before the level is checked.
HRESULT SoftwareDirectDraw::createSurfaceAs(const SurfaceOrigin& origin, LPDDSURFACEDESC2 description,
                                            LPDIRECTDRAWSURFACE7* surface, IUnknown* outer) {
  return intercept(DirectDrawCall::CreateSurface, this, [&] {
    if (outer) return CLASS_E_NOAGGREGATION;
    return createSurface(origin, description, surface);
  });
}

// Needs no cooperative level, unlike surfaces and palettes, and the clipper is given no link to
// this object. It starts with the one reference the caller owns.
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
    // Only 256-entry palettes are made. DDPCAPS_4BIT alone gives DDERR_UNSUPPORTED, while flags
    // naming no size at all give DDERR_INVALIDPARAMS.
    if (!(dwFlags & DDPCAPS_8BIT)) {
      return (dwFlags & (DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT)) ? DDERR_UNSUPPORTED : DDERR_INVALIDPARAMS;
    }
    *lplpDDPalette = new Palette(this, dwFlags, lpDDColorArray);
    return DD_OK;
  });
}

// Every version takes a description of either size.
HRESULT SoftwareDirectDraw::GetDisplayMode(LPDDSURFACEDESC2 lpDDSurfaceDesc2) {
  if (!hasEitherSize(lpDDSurfaceDesc2)) return DDERR_INVALIDPARAMS;
  // The mode is described in the full record first, then fillEitherSize hands it over in the size
  // the caller declared.
  DDSURFACEDESC2 wide = {};
  wide.dwSize = sizeof wide;
  describeMode(currentMode(), refreshRate, wide);
  fillEitherSize(lpDDSurfaceDesc2, wide);
  return DD_OK;
}

HRESULT SoftwareDirectDraw::GetMonitorFrequency(LPDWORD lpdwFrequency) {
  if (!lpdwFrequency) return DDERR_INVALIDPARAMS;
  *lpdwFrequency = refreshRate;
  return DD_OK;
}

HRESULT SoftwareDirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE7* lplpGDIDDSSurface) {
  if (!lplpGDIDDSSurface) return DDERR_INVALIDPARAMS;
  *lplpGDIDDSSurface = nullptr;
  return withoutThrowing([&] {
    for (Surface* surface : Surface::surfacesOf(this)) {
      if (!surface->visible()) continue;
      // The caller owns the reference it receives and must release it.
      surface->AddRef();
      *lplpGDIDDSSurface = surface;
      return DD_OK;
    }
    return DDERR_NOTFOUND;
  });
}

HRESULT SoftwareDirectDraw::RestoreAllSurfaces() {
  return withoutThrowing([&] {
    for (Surface* surface : Surface::surfacesOf(this)) surface->restoreChain();
    return DD_OK;
  });
}

HRESULT SoftwareDirectDraw::Initialize(GUID*) { return DDERR_ALREADYINITIALIZED; }

// The start and the end of the vertical blank are one moment here: the next frame.
HRESULT SoftwareDirectDraw::WaitForVerticalBlank(DWORD dwFlags, HANDLE) {
  // This flag asks for an event to be signalled instead of a wait, and the handle is ignored here.
  // Any other value waits.
  if (dwFlags == DDWAITVB_BLOCKBEGINEVENT) return DDERR_UNSUPPORTED;
  Surface::waitForVerticalBlankOf(this);
  return DD_OK;
}

// Nothing is in video memory and nothing is drawn asynchronously: these have nothing to do.
HRESULT SoftwareDirectDraw::Compact() { return DD_OK; }
// The front of the chain is always the surface GDI shows: there is nothing to flip back.
HRESULT SoftwareDirectDraw::FlipToGDISurface() {
  return withoutThrowing([&] {
    for (Surface* surface : Surface::surfacesOf(this)) {
      // The first visible surface settles the answer; later ones are not looked at.
      if (surface->visible()) return surface->flips() ? DD_OK : DDERR_NOTFLIPPABLE;
    }
    return DDERR_NOTFOUND;
  });
}

// The emulation converts no FourCC formats: the list is empty.
HRESULT SoftwareDirectDraw::GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD) {
  if (!lpNumCodes) return DDERR_INVALIDPARAMS;
  *lpNumCodes = 0;
  return DD_OK;
}
HRESULT SoftwareDirectDraw::TestCooperativeLevel() { return DD_OK; }

// Not offered by this adapter.
HRESULT SoftwareDirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7*) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetScanLine(LPDWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetVerticalBlankStatus(LPBOOL) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetSurfaceFromDC(HDC, LPDIRECTDRAWSURFACE7*) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2, DWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::StartModeTest(LPSIZE, DWORD, DWORD) { return DDERR_UNSUPPORTED; }
HRESULT SoftwareDirectDraw::EvaluateMode(DWORD, DWORD*) { return DDERR_UNSUPPORTED; }

}  // namespace platform::directdraw
