// Blt and BltFast: the checks and the clipping, then the pixel work of pixel_blits or of the
// source's opaque runs.
#include <cstring>
#include <optional>

#include "color_keys.h"
#include "directdraw_control.h"
#include "pixel_blits.h"
#include "surface.h"

namespace platform::directdraw {

namespace {

// A blit within one memory reads the rows it copies from a copy of them taken first; `from`
// then names the same pixels in the copy.
PixelView readableSource(PixelView source, bool sharedBytes, RECT& from, SurfaceMemory& copy) {
  if (!sharedBytes) return source;
  int32_t rows = from.bottom - from.top;
  size_t size = static_cast<size_t>(source.pitch) * rows;
  copy.bytes = SurfaceBytes(size);
  std::memcpy(copy.bytes.data(), source.bits + static_cast<ptrdiff_t>(from.top) * source.pitch, size);
  source.bits = copy.bytes.data();
  source.height = rows;
  from.bottom -= from.top;
  from.top = 0;
  return source;
}

// Blt's copy: scaled when the rectangles differ, and through `key` when there is one; through
// `shown`, the source's opaque runs under that key, when it has them.
HRESULT copyForBlt(const PixelView& target, const RECT& requested, const RECT& clip, const PixelView& source,
                   const RECT& from, const std::optional<DDCOLORKEY>& key, const OpaqueSpans* shown) {
  bool unscaled = sameSize(requested, from) && sameSize(requested, clip);
  if (!key) {
    if (unscaled) {
      copyPixels(target, requested.left, requested.top, source, from);
    } else {
      stretchPixels(target, requested, clip, source, from);
    }
    return DD_OK;
  }
  if (unscaled && shown) {
    shown->copy(target, requested.left, requested.top, source, from);
    return DD_OK;
  }
  if (unscaled) {
    copyPixelsKeyed(target, requested.left, requested.top, source, from, *key);
    return DD_OK;
  }
  // Scaled into scratch memory first: the keyed copy stays the one that BltFast uses, and
  // scaling keeps pixel values, so keying after it is keying the source.
  SurfaceMemory scratch;
  LONG width = clip.right - clip.left, height = clip.bottom - clip.top;
  HRESULT result = allocateSurfaceMemory(width, height, target.format, scratch);
  if (FAILED(result)) return result;
  PixelView scaled = scratch.view(target.palette);
  RECT shifted{requested.left - clip.left, requested.top - clip.top, requested.right - clip.left,
               requested.bottom - clip.top};
  RECT whole{0, 0, width, height};
  stretchPixels(scaled, shifted, whole, source, from);
  copyPixelsKeyed(target, clip.left, clip.top, scaled, whole, *key);
  return DD_OK;
}

}  // namespace

HRESULT Surface::destinationClip(const RECT& requested, RECT& clip) {
  if (isEmpty(requested)) return DDERR_INVALIDRECT;
  if (!clipper) {
    if (!liesWithin(requested, pixels.width(), pixels.height())) return DDERR_INVALIDRECT;
    clip = requested;
    return DD_OK;
  }
  if (!clipper->window()) return DDERR_NOCLIPLIST;
  RECT client{};
  if (!clientAreaOnScreen(clipper->window(), client)) client = {};
  clip = intersection(intersection(requested, pixels.whole()), client);
  return DD_OK;
}

HRESULT Surface::blt(LPRECT destination, LPDIRECTDRAWSURFACE7 sourceInterface, LPRECT sourceRect, DWORD flags,
                     LPDDBLTFX effects) {
  const DWORD offered =
      DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT | DDBLT_ASYNC | DDBLT_DONOTWAIT;
  if (flags & ~offered) return DDERR_UNSUPPORTED;
  bool fill = flags & DDBLT_COLORFILL;
  bool overrideKey = flags & DDBLT_KEYSRCOVERRIDE;
  Surface* source = dynamic_cast<Surface*>(sourceInterface);
  if ((fill || overrideKey) && (!effects || effects->dwSize != sizeof(DDBLTFX))) return DDERR_INVALIDPARAMS;
  if (!fill && !source) return DDERR_INVALIDPARAMS;
  std::optional<DDCOLORKEY> key;
  if (overrideKey) {
    key = effects->ddckSrcColorkey;
  } else if (!fill && (flags & DDBLT_KEYSRC)) {
    key = source->colorKeys[sourceBltKey];
    if (!key) return DDERR_INVALIDPARAMS;
  }
  if (stillDrawing(DirectDrawCall::Blt, flags & DDBLT_WAIT)) return DDERR_WASSTILLDRAWING;
  if (lost || (!fill && source->lost)) return DDERR_SURFACELOST;

  RECT requested = destination ? *destination : pixels.whole();
  RECT clip;
  HRESULT result = destinationClip(requested, clip);
  if (FAILED(result)) return result;
  if (fill) {
    // Written at once where it may be seen before the next call: on screen, or through a lock
    // or a DC that is out.
    pixels.fill(clip, effects->dwFillColor, !visible() && !locked && !dc);
    showIfVisible(clip);
    return DD_OK;
  }

  if (source->pixels.format() != pixels.format()) return DDERR_INVALIDPIXELFORMAT;
  // Wider or taller than a LONG counts cannot be scaled in 32-bit coordinates.
  if (!countable(requested)) return DDERR_INVALIDRECT;
  RECT from = sourceRect ? *sourceRect : source->pixels.whole();
  if (!liesWithin(from, source->pixels.width(), source->pixels.height())) return DDERR_INVALIDRECT;
  if (isEmpty(clip)) return DD_OK;
  bool sharedBytes = source->pixels.sharesBytesWith(pixels);
  // The source's own key has its runs kept; a key given in the call is used once. Writing
  // into a surface drops its runs, so a blit within one surface goes without them.
  const OpaqueSpans* shown = key && !overrideKey && !sharedBytes ? source->opaqueSpans() : nullptr;
  SurfaceMemory copy;
  PixelView sourceView = readableSource(source->pixels.readable(source->colors()), sharedBytes, from, copy);
  Coverage coverage = !key && sameSize(requested, from) && sameSize(requested, clip) ? Coverage::every : Coverage::some;
  result = copyForBlt(pixels.writable(clip, coverage, colors()), requested, clip, sourceView, from, key, shown);
  if (FAILED(result)) return result;
  showIfVisible(clip);
  return DD_OK;
}

// No clipping here, as on the platform: what does not fit fails whole.
HRESULT Surface::bltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 sourceInterface, LPRECT sourceRect, DWORD transfer) {
  Surface* source = dynamic_cast<Surface*>(sourceInterface);
  if (!source) return DDERR_INVALIDPARAMS;
  if (transfer & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
  if (stillDrawing(DirectDrawCall::BltFast, transfer & DDBLTFAST_WAIT)) return DDERR_WASSTILLDRAWING;
  if (lost || source->lost) return DDERR_SURFACELOST;
  if (clipper) return DDERR_BLTFASTCANTCLIP;

  RECT from = sourceRect ? *sourceRect : source->pixels.whole();
  if (!liesWithin(from, source->pixels.width(), source->pixels.height())) return DDERR_INVALIDRECT;
  uint64_t right = static_cast<uint64_t>(x) + (from.right - from.left);
  uint64_t bottom = static_cast<uint64_t>(y) + (from.bottom - from.top);
  if (right > static_cast<uint64_t>(pixels.width()) || bottom > static_cast<uint64_t>(pixels.height())) {
    return DDERR_INVALIDRECT;
  }
  if (source->pixels.format() != pixels.format()) return DDERR_INVALIDPIXELFORMAT;

  LONG left = static_cast<LONG>(x), top = static_cast<LONG>(y);
  const std::optional<DDCOLORKEY>& key = source->colorKeys[sourceBltKey];
  bool keyed = (transfer & DDBLTFAST_SRCCOLORKEY) && key;
  bool sharedBytes = source->pixels.sharesBytesWith(pixels);
  RECT written = {left, top, static_cast<LONG>(right), static_cast<LONG>(bottom)};
  const OpaqueSpans* shown = keyed && !sharedBytes ? source->opaqueSpans() : nullptr;
  SurfaceMemory copy;
  PixelView sourceView = readableSource(source->pixels.readable(source->colors()), sharedBytes, from, copy);
  PixelView target = pixels.writable(written, keyed ? Coverage::some : Coverage::every, colors());
  if (shown) {
    shown->copy(target, left, top, sourceView, from);
  } else if (keyed) {
    copyPixelsKeyed(target, left, top, sourceView, from, *key);
  } else {
    copyPixels(target, left, top, sourceView, from);
  }
  showIfVisible(written);
  return DD_OK;
}

HRESULT Surface::Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect, DWORD dwFlags,
                     LPDDBLTFX lpDDBltFx) {
  return intercept(DirectDrawCall::Blt, this, [&] { return blt(lpDestRect, lpDDSrcSurface, lpSrcRect, dwFlags, lpDDBltFx); });
}

HRESULT Surface::BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect, DWORD dwTrans) {
  return intercept(DirectDrawCall::BltFast, this, [&] { return bltFast(dwX, dwY, lpDDSrcSurface, lpSrcRect, dwTrans); });
}

}  // namespace platform::directdraw
