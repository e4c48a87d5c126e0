/*
 * Turns a surface description into a SurfaceRequest through a chain of checks that ends at the
 * first refusal, so their order decides which error a description with several faults gets. Caps
 * are judged first, then the length of a flipping chain, size and format, colour keys, and last
 * the lent memory. Fields are written as the checks pass: after a failure the request can be
 * partly filled and must be dropped.
 */
#include "surface_request.h"

#include "color_keys.h"
#include "pixel_format.h"

namespace platform::directdraw {

namespace {

// A bit outside this mask is refused. DDSCAPS_FRONTBUFFER and DDSCAPS_VISIBLE are outside it,
// though readSurfaceRequest adds them to the caps a surface reports.
const DWORD offeredCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_OFFSCREENPLAIN |
                          DDSCAPS_3DDEVICE | DDSCAPS_TEXTURE | DDSCAPS_ALLOCONLOAD | DDSCAPS_WRITEONLY |
                          DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;

bool has(DWORD caps, DWORD wanted) { return (caps & wanted) == wanted; }

HRESULT checkCaps(DWORD requested) {
  // Tested before the mask, which lacks this bit too and would answer DDERR_INVALIDCAPS instead.
  if (requested & DDSCAPS_OVERLAY) return DDERR_NOOVERLAYHW;
  if (requested & ~offeredCaps) return DDERR_INVALIDCAPS;
  if (has(requested, DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY)) return DDERR_INVALIDCAPS;
  // Only a texture is loaded later; the primary is never one.
  if ((requested & DDSCAPS_ALLOCONLOAD) && !(requested & DDSCAPS_TEXTURE)) return DDERR_INVALIDCAPS;
  if (has(requested, DDSCAPS_PRIMARYSURFACE | DDSCAPS_TEXTURE)) return DDERR_INVALIDCAPS;
  // A chain is complex; a complex surface need not flip, except the primary.
  if ((requested & DDSCAPS_FLIP) && !(requested & DDSCAPS_COMPLEX)) return DDERR_INVALIDCAPS;
  // A primary passes alone or with both COMPLEX and FLIP; with COMPLEX only it stops here.
  if (has(requested, DDSCAPS_PRIMARYSURFACE | DDSCAPS_COMPLEX) && !(requested & DDSCAPS_FLIP)) return DDERR_INVALIDCAPS;
  return DD_OK;
}

HRESULT readColorKeys(const DDSURFACEDESC2& description, SurfaceRequest& request) {
  // `kind` indexes colorKeyKinds and request.colorKeys alike, so both must keep the same order. A
  // kind whose flag is absent keeps its empty optional.
  for (int kind = 0; kind < 4; ++kind) {
    if (!(description.dwFlags & colorKeyKinds[kind].descriptionFlag)) continue;
    const DDCOLORKEY& key = description.*colorKeyKinds[kind].field;
    if (isColorSpaceRange(key)) return DDERR_NOCOLORKEYHW;
    request.colorKeys[kind] = key;
  }
  return DD_OK;
}

HRESULT readClientMemory(const DDSURFACEDESC2& description, DWORD requested, SurfaceRequest& request) {
  if (!(description.dwFlags & DDSD_LPSURFACE)) return DD_OK;
  if (requested & DDSCAPS_VIDEOMEMORY) return DDERR_INVALIDCAPS;
  // Only the presence of a pitch is asked here; borrowClientMemory judges its value against the
  // row size.
  if (!description.lpSurface || !(description.dwFlags & DDSD_PITCH) ||
      (requested & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP))) {
    return DDERR_INVALIDPARAMS;
  }
  request.clientBits = description.lpSurface;
  request.clientPitch = description.lPitch;
  return DD_OK;
}

}  // namespace

HRESULT readSurfaceRequest(const DDSURFACEDESC2& description, const DisplayMode& mode, bool exclusive,
                           SurfaceRequest& request) {
  DWORD requested = (description.dwFlags & DDSD_CAPS) ? description.ddsCaps.dwCaps : 0;
  HRESULT result = checkCaps(requested);
  if (FAILED(result)) return result;
  bool flipping = requested & DDSCAPS_FLIP;
  if (flipping) {
    if (!(description.dwFlags & DDSD_BACKBUFFERCOUNT) || description.dwBackBufferCount == 0) return DDERR_INVALIDCAPS;
    request.backBuffers = description.dwBackBufferCount;
  }

  // OFFSCREENPLAIN | VIDEOMEMORY | LOCALVIDMEM becomes OFFSCREENPLAIN | SYSTEMMEMORY. What was
  // asked for is lost from `caps`, so the two flags below are taken from `requested`.
  request.caps = (requested & ~(DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM)) | DDSCAPS_SYSTEMMEMORY;
  request.systemMemory = (requested & DDSCAPS_SYSTEMMEMORY) || (description.dwFlags & DDSD_LPSURFACE);
  DWORD managed = (description.dwFlags & DDSD_CAPS) ? description.ddsCaps.dwCaps2 & DDSCAPS2_TEXTUREMANAGE : 0;
  request.placedByPlatform = (requested & DDSCAPS_VIDEOMEMORY) || managed;
  if (flipping) request.caps |= DDSCAPS_FRONTBUFFER;
  // The display's format stands unless a surface other than the primary brings its own below.
  request.format = formatOfDisplayBits(mode.bitsPerPixel);
  if (requested & DDSCAPS_PRIMARYSURFACE) {
    if (flipping && !exclusive) return DDERR_NOEXCLUSIVEMODE;
    request.width = mode.width;
    request.height = mode.height;
    request.caps |= DDSCAPS_VISIBLE;
  } else {
    const DWORD sized = DDSD_WIDTH | DDSD_HEIGHT;
    if (!has(description.dwFlags, sized) || !description.dwWidth || !description.dwHeight) return DDERR_INVALIDPARAMS;
    request.width = description.dwWidth;
    request.height = description.dwHeight;
    if ((description.dwFlags & DDSD_PIXELFORMAT) &&
        !formatFromDescription(description.ddpfPixelFormat, request.format)) {
      return DDERR_INVALIDPIXELFORMAT;
    }
  }
  result = readColorKeys(description, request);
  if (FAILED(result)) return result;
  return readClientMemory(description, requested, request);
}

}  // namespace platform::directdraw
