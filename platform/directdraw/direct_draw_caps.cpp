// GetCaps and GetAvailableVidMem: what the software adapter does, reported alike for the
// driver and the emulation, since the layer is both.
#include <cstring>

#include "direct_draw.h"
#include "surface.h"

namespace platform::directdraw {

namespace {

// Surfaces live in system memory, which has no fixed size; programs that ask for video memory
// are given this much, less what this object's surfaces hold.
const uint64_t reportedSurfaceMemory = 256u << 20;

DDCAPS describeAbilities(DWORD total, DWORD free) {
  const DWORD blits = DDCAPS_BLT | DDCAPS_BLTCOLORFILL | DDCAPS_BLTSTRETCH | DDCAPS_COLORKEY | DDCAPS_PALETTE |
                      DDCAPS_CANBLTSYSMEM | DDCAPS_CANCLIP | DDCAPS_CANCLIPSTRETCHED;
  const DWORD keys = DDCKEYCAPS_SRCBLT | DDCKEYCAPS_DESTBLT;
  const DWORD scaling = DDFXCAPS_BLTSTRETCHX | DDFXCAPS_BLTSTRETCHXN | DDFXCAPS_BLTSTRETCHY | DDFXCAPS_BLTSTRETCHYN |
                        DDFXCAPS_BLTSHRINKX | DDFXCAPS_BLTSHRINKXN | DDFXCAPS_BLTSHRINKY | DDFXCAPS_BLTSHRINKYN;
  DDCAPS caps{};
  caps.dwSize = sizeof caps;
  caps.dwCaps = blits;
  caps.dwCaps2 = DDCAPS2_NOPAGELOCKREQUIRED | DDCAPS2_WIDESURFACES | DDCAPS2_CANRENDERWINDOWED;
  caps.dwCKeyCaps = keys;
  caps.dwFXCaps = scaling;
  caps.dwPalCaps = DDPCAPS_8BIT | DDPCAPS_PRIMARYSURFACE | DDPCAPS_ALLOW256;
  caps.dwVidMemTotal = total;
  caps.dwVidMemFree = free;
  // Every surface is in system memory: blits between any two are the same blits.
  caps.dwSVBCaps = caps.dwVSBCaps = caps.dwSSBCaps = blits;
  caps.dwSVBCKeyCaps = caps.dwVSBCKeyCaps = caps.dwSSBCKeyCaps = keys;
  caps.dwSVBFXCaps = caps.dwVSBFXCaps = caps.dwSSBFXCaps = scaling;
  caps.ddsCaps.dwCaps = DDSCAPS_BACKBUFFER | DDSCAPS_COMPLEX | DDSCAPS_FLIP | DDSCAPS_FRONTBUFFER |
                        DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY | DDSCAPS_VISIBLE;
  return caps;
}

}  // namespace

void SoftwareDirectDraw::surfaceMemory(DWORD& total, DWORD& free) {
  uint64_t held = 0;
  // Surfaces asked into system memory would not be in video memory on the platform.
  for (Surface* surface : Surface::surfacesOf(this)) {
    if (surface->inDisplayMemory()) held += surface->bytesHeld();
  }
  total = static_cast<DWORD>(reportedSurfaceMemory);
  free = static_cast<DWORD>(held < reportedSurfaceMemory ? reportedSurfaceMemory - held : 0);
}

// Older programs pass the record of their version, which is the front part of today's: it
// is filled as far as it reaches.
HRESULT SoftwareDirectDraw::GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) {
  if (!lpDDDriverCaps && !lpDDHELCaps) return DDERR_INVALIDPARAMS;
  for (LPDDCAPS caps : {lpDDDriverCaps, lpDDHELCaps}) {
    bool known = caps && (caps->dwSize == sizeof(DDCAPS) || caps->dwSize == sizeof(DDCAPS_DX3) ||
                          caps->dwSize == sizeof(DDCAPS_DX5));
    if (caps && !known) return DDERR_INVALIDPARAMS;
  }
  return withoutThrowing([&] {
    DWORD total, free;
    surfaceMemory(total, free);
    for (LPDDCAPS caps : {lpDDDriverCaps, lpDDHELCaps}) {
      if (!caps) continue;
      DDCAPS abilities = describeAbilities(total, free);
      abilities.dwSize = caps->dwSize;
      std::memcpy(caps, &abilities, caps->dwSize);
    }
    return DD_OK;
  });
}

HRESULT SoftwareDirectDraw::GetAvailableVidMem(LPDDSCAPS2, LPDWORD lpdwTotal, LPDWORD lpdwFree) {
  if (!lpdwTotal && !lpdwFree) return DDERR_INVALIDPARAMS;
  return withoutThrowing([&] {
    DWORD total, free;
    surfaceMemory(total, free);
    if (lpdwTotal) *lpdwTotal = total;
    if (lpdwFree) *lpdwFree = free;
    return DD_OK;
  });
}

}  // namespace platform::directdraw
