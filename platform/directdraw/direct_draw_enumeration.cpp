// EnumDisplayModes and EnumSurfaces: each match is handed to the program's callback, which
// may stop the walk with DDENUMRET_CANCEL.
#include "adapter.h"
#include "direct_draw.h"
#include "display_mode_description.h"
#include "pixel_format.h"
#include "surface.h"

namespace platform::directdraw {

namespace {

// Accepts only the full record, where GetDisplayMode takes either size.
bool hasOwnSize(const DDSURFACEDESC2* description) {
  return description && description->dwSize == sizeof(DDSURFACEDESC2);
}

// Whether `described` has every field that `wanted` names: size, caps, pixel format, rate.
bool matches(const DDSURFACEDESC2& described, const DDSURFACEDESC2& wanted) {
  // Only flagged fields are compared, so a description with no flags matches everything.
  DWORD named = wanted.dwFlags;
  if ((named & DDSD_WIDTH) && described.dwWidth != wanted.dwWidth) return false;
  if ((named & DDSD_HEIGHT) && described.dwHeight != wanted.dwHeight) return false;
  // The wanted caps need only be a subset: a surface that is both primary and visible matches a
  // request for primary alone, but not the other way round.
  if ((named & DDSD_CAPS) && (described.ddsCaps.dwCaps & wanted.ddsCaps.dwCaps) != wanted.ddsCaps.dwCaps) {
    return false;
  }
  // Only the bit count is compared, not the colour masks: two 16-bit formats with different masks
  // both match.
  if ((named & DDSD_PIXELFORMAT) &&
      described.ddpfPixelFormat.dwRGBBitCount != wanted.ddpfPixelFormat.dwRGBBitCount) {
    return false;
  }
  if ((named & DDSD_REFRESHRATE) && described.dwRefreshRate != wanted.dwRefreshRate) return false;
  return true;
}

}  // namespace

HRESULT SoftwareDirectDraw::EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPVOID lpContext,
                                             LPDDENUMMODESCALLBACK2 lpEnumModesCallback) {
  // DDEDM_STANDARDVGAMODES is accepted but changes nothing in the list.
  if (!lpEnumModesCallback || (dwFlags & ~(DDEDM_REFRESHRATES | DDEDM_STANDARDVGAMODES))) return DDERR_INVALIDPARAMS;
  if (lpDDSurfaceDesc2 && !hasOwnSize(lpDDSurfaceDesc2)) return DDERR_INVALIDPARAMS;
  // Without DDEDM_REFRESHRATES each mode comes once, its rate left open.
  DWORD rate = (dwFlags & DDEDM_REFRESHRATES) ? refreshRate : 0;
  std::vector<DisplayMode> modes;
  // Only building the list runs inside withoutThrowing; the program's callback is called outside
  // it.
  HRESULT listed = withoutThrowing([&] {
    modes = offeredModes();
    return DD_OK;
  });
  if (FAILED(listed)) return listed;
  for (const DisplayMode& mode : modes) {
    // Made anew for each mode, so nothing a callback writes into it reaches the next one.
    DDSURFACEDESC2 described{};
    described.dwSize = sizeof described;
    describeMode(mode, rate, described);
    if (lpDDSurfaceDesc2 && !matches(described, *lpDDSurfaceDesc2)) continue;
    if (lpEnumModesCallback(&described, lpContext) == DDENUMRET_CANCEL) break;
  }
  return DD_OK;
}

HRESULT SoftwareDirectDraw::EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSD2, LPVOID lpContext,
                                         LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) {
  DWORD which = dwFlags & (DDENUMSURFACES_ALL | DDENUMSURFACES_MATCH | DDENUMSURFACES_NOMATCH);
  DWORD existence = dwFlags & (DDENUMSURFACES_CANBECREATED | DDENUMSURFACES_DOESEXIST);
  // x & (x - 1) clears the lowest set bit, so it is 0 for a single flag. ALL | MATCH is 1 | 2 = 3,
  // and 3 & 2 = 2, so it is refused. Zero would pass that test, hence the separate check that a
  // flag is there.
  bool oneOfEach = (which & (which - 1)) == 0 && which && (existence & (existence - 1)) == 0 && existence;
  if (!lpEnumSurfacesCallback || !oneOfEach || dwFlags & ~(which | existence)) return DDERR_INVALIDPARAMS;
  // DDENUMSURFACES_ALL never reads the description, so it may be null then.
  if (which != DDENUMSURFACES_ALL && !hasOwnSize(lpDDSD2)) return DDERR_INVALIDPARAMS;
  if (existence == DDENUMSURFACES_CANBECREATED) {
    return which == DDENUMSURFACES_ALL ? DDERR_INVALIDPARAMS : DDERR_UNSUPPORTED;
  }

  // Held for the walk: a callback may release any surface, the one it was handed included.
  std::vector<Surface*> surfaces;
  HRESULT listed = withoutThrowing([&] {
    surfaces = Surface::surfacesOf(this);
    return DD_OK;
  });
  if (FAILED(listed)) return listed;
  // All are held before the first callback runs, since any callback might free a surface further
  // down the list.
  for (Surface* surface : surfaces) surface->AddRef();
  for (Surface* surface : surfaces) {
    DDSURFACEDESC2 described{};
    described.dwSize = sizeof described;
    surface->describe(described);
    // With MATCH a surface is skipped when matches() is false, with NOMATCH when it is true.
    if (which != DDENUMSURFACES_ALL && matches(described, *lpDDSD2) != (which == DDENUMSURFACES_MATCH)) continue;
    // The callback owns the reference it is handed.
    surface->AddRef();
    // Must break and not return, or the references taken for the walk would never be released.
    if (lpEnumSurfacesCallback(surface, &described, lpContext) == DDENUMRET_CANCEL) break;
  }
  // A surface whose other references the callbacks dropped goes away here, not during the walk.
  for (Surface* surface : surfaces) surface->Release();
  return DD_OK;
}

}  // namespace platform::directdraw
