// Blt and BltFast: the checks and the clipping, then the pixel work of pixel_blits or of the
// source's opaque runs.
#include <cstring>
#include <optional>
#include <vector>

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

// The keys a blit copies through: the source's leave pixels out, the destination's say where
// pixels may go.
struct BlitKeys {
  std::optional<DDCOLORKEY> source;
  std::optional<DDCOLORKEY> destination;
};

// The keyed copy of BltFast and of an unscaled Blt.
void copyKeyed(const PixelView& target, LONG x, LONG y, const PixelView& source, const RECT& from,
               const BlitKeys& keys) {
  if (keys.destination) {
    copyPixelsOntoKey(target, x, y, source, from, *keys.destination, keys.source);
  } else {
    copyPixelsKeyed(target, x, y, source, from, *keys.source);
  }
}

// Blt's copy: scaled when the rectangles differ, and through the keys when there are any;
// through `shown`, the source's opaque runs under its key, when it has them.
HRESULT copyForBlt(const PixelView& target, const RECT& requested, const RECT& clip, const PixelView& source,
                   const RECT& from, const BlitKeys& keys, const OpaqueSpans* shown) {
  bool unscaled = sameSize(requested, from) && sameSize(requested, clip);
  if (!keys.source && !keys.destination) {
    if (unscaled) {
      copyPixels(target, requested.left, requested.top, source, from);
    } else {
      stretchPixels(target, requested, clip, source, from);
    }
    return DD_OK;
  }
  if (unscaled && shown && !keys.destination) {
    shown->copy(target, requested.left, requested.top, source, from);
    return DD_OK;
  }
  if (unscaled) {
    copyKeyed(target, requested.left, requested.top, source, from, keys);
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
  copyKeyed(target, clip.left, clip.top, scaled, whole, keys);
  return DD_OK;
}

// A source of another format that Blt and BltFast convert: its rectangle `from`, converted into
// `scratch`; `from` then names it there.
HRESULT convertedSource(PixelView& source, RECT& from, PixelFormat format, SurfaceMemory& scratch) {
  LONG width = from.right - from.left, height = from.bottom - from.top;
  HRESULT result = allocateSurfaceMemory(width, height, format, scratch);
  if (FAILED(result)) return result;
  PixelView converted = scratch.view(nullptr);
  convertPixels(converted, source, from);
  source = converted;
  from = {0, 0, width, height};
  return DD_OK;
}

// Alpha and depth need hardware the emulation lacks: these flags are accepted and the blit copies.
const DWORD ignoredBltFlags = DDBLT_ALPHADEST | DDBLT_ALPHADESTCONSTOVERRIDE | DDBLT_ALPHADESTNEG |
                              DDBLT_ALPHADESTSURFACEOVERRIDE | DDBLT_ALPHAEDGEBLEND | DDBLT_ALPHASRC |
                              DDBLT_ALPHASRCCONSTOVERRIDE | DDBLT_ALPHASRCNEG | DDBLT_ALPHASRCSURFACEOVERRIDE |
                              DDBLT_ZBUFFER | DDBLT_ZBUFFERDESTCONSTOVERRIDE | DDBLT_ZBUFFERDESTOVERRIDE |
                              DDBLT_ZBUFFERSRCCONSTOVERRIDE | DDBLT_ZBUFFERSRCOVERRIDE;

bool hasBoth(DWORD flags, DWORD pair) { return (flags & pair) == pair; }

// The value WHITENESS writes: every bit of every channel set, unused bits left clear.
uint32_t whiteValue(PixelFormat format) { return keyedBits(format); }

}  // namespace

HRESULT Surface::destinationClips(const RECT& requested, std::vector<RECT>& clips) {
  if (isEmpty(requested)) return DDERR_INVALIDRECT;
  clips.clear();
  if (!clipper) {
    if (!liesWithin(requested, pixels.width(), pixels.height())) return DDERR_INVALIDRECT;
    clips.push_back(requested);
    return DD_OK;
  }
  std::vector<RECT> allowed;
  HRESULT result = clipper->clipRectangles(allowed);
  if (FAILED(result)) return result;
  RECT inside = intersection(requested, pixels.whole());
  for (const RECT& each : allowed) {
    RECT part = intersection(inside, each);
    if (!isEmpty(part)) clips.push_back(part);
  }
  return DD_OK;
}

HRESULT Surface::blt(LPRECT destination, LPDIRECTDRAWSURFACE7 sourceInterface, LPRECT sourceRect, DWORD flags,
                     LPDDBLTFX effects) {
  const DWORD offered = DDBLT_COLORFILL | DDBLT_ROP | DDBLT_DEPTHFILL | DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE |
                        DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE | DDBLT_WAIT | DDBLT_ASYNC | DDBLT_DONOTWAIT |
                        ignoredBltFlags;
  if (flags & ~offered) return DDERR_UNSUPPORTED;
  // Every surface here holds colours: there is no depth to fill.
  if (flags & DDBLT_DEPTHFILL) return DDERR_INVALIDPARAMS;
  if (hasBoth(flags, DDBLT_COLORFILL | DDBLT_ROP) || hasBoth(flags, DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE) ||
      hasBoth(flags, DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE)) {
    return DDERR_INVALIDPARAMS;
  }
  const DWORD needEffects = DDBLT_COLORFILL | DDBLT_ROP | DDBLT_KEYSRCOVERRIDE | DDBLT_KEYDESTOVERRIDE;
  if ((flags & needEffects) && (!effects || effects->dwSize != sizeof(DDBLTFX))) return DDERR_INVALIDPARAMS;
  Surface* source = dynamic_cast<Surface*>(sourceInterface);
  // A colour fill, or one of the two raster operations that are fills.
  std::optional<uint32_t> fillValue;
  if (flags & DDBLT_COLORFILL) {
    if (source) return DDERR_INVALIDPARAMS;
    fillValue = effects->dwFillColor;
  } else if (flags & DDBLT_ROP) {
    // Of the raster operations the emulation does SRCCOPY, BLACKNESS and WHITENESS.
    if (effects->dwROP == BLACKNESS) {
      fillValue = 0;
    } else if (effects->dwROP == WHITENESS) {
      fillValue = whiteValue(pixels.format());
    } else if (effects->dwROP != SRCCOPY) {
      return DDERR_NORASTEROPHW;
    }
  }
  bool fill = fillValue.has_value();
  if (!fill && !source) return DDERR_INVALIDPARAMS;
  BlitKeys keys;
  bool overrideKey = flags & DDBLT_KEYSRCOVERRIDE;
  if (!fill) {
    if (overrideKey) {
      keys.source = effects->ddckSrcColorkey;
    } else if (flags & DDBLT_KEYSRC) {
      keys.source = source->colorKeys[sourceBltKey];
      if (!keys.source) return DDERR_INVALIDPARAMS;
    }
    if (flags & DDBLT_KEYDESTOVERRIDE) {
      keys.destination = effects->ddckDestColorkey;
    } else if (flags & DDBLT_KEYDEST) {
      keys.destination = colorKeys[destinationBltKey];
      if (!keys.destination) return DDERR_INVALIDPARAMS;
    }
  }
  if (stillDrawing(DirectDrawCall::Blt, flags & DDBLT_WAIT)) return DDERR_WASSTILLDRAWING;
  if (lost || (!fill && source->lost)) return DDERR_SURFACELOST;

  RECT requested = destination ? *destination : pixels.whole();
  std::vector<RECT> clips;
  HRESULT result = destinationClips(requested, clips);
  if (FAILED(result)) return result;
  if (fill) {
    // Written at once where it may be seen before the next call: on screen, or through a lock
    // or a DC that is out.
    for (const RECT& clip : clips) {
      pixels.fill(clip, *fillValue, !visible() && !locked && !dc);
      showIfVisible(clip);
    }
    return DD_OK;
  }

  // Keys compare raw values of one format: a keyed copy converts nothing.
  bool keyed = keys.source || keys.destination;
  bool converting = source->pixels.format() != pixels.format();
  if (converting && (keyed || !converts(source->pixels.format(), pixels.format()))) return DDERR_INVALIDPIXELFORMAT;
  // Wider or taller than a LONG counts cannot be scaled in 32-bit coordinates.
  if (!countable(requested)) return DDERR_INVALIDRECT;
  RECT from = sourceRect ? *sourceRect : source->pixels.whole();
  if (!liesWithin(from, source->pixels.width(), source->pixels.height())) return DDERR_INVALIDRECT;
  if (clips.empty()) return DD_OK;
  bool sharedBytes = source->pixels.sharesBytesWith(pixels);
  // The source's own key has its runs kept; a key given in the call is used once. Writing
  // into a surface drops its runs, so a blit within one surface goes without them.
  const OpaqueSpans* shown = keys.source && !overrideKey && !sharedBytes ? source->opaqueSpans() : nullptr;
  SurfaceMemory copy;
  PixelView sourceView = readableSource(source->pixels.readable(source->colors()), sharedBytes, from, copy);
  SurfaceMemory converted;
  if (converting) {
    HRESULT made = convertedSource(sourceView, from, pixels.format(), converted);
    if (FAILED(made)) return made;
  }
  // Each of the clipper's rectangles takes its part of the one scaled picture.
  for (const RECT& clip : clips) {
    Coverage coverage =
        !keyed && sameSize(requested, from) && sameSize(requested, clip) ? Coverage::every : Coverage::some;
    if (coverage == Coverage::every && !converting && !sharedBytes && isWhole(clip, pixels.width(), pixels.height())) {
      copyOverAll(*source, sourceView, from);
      showIfVisible(clip);
      continue;
    }
    result = copyForBlt(pixels.writable(clip, coverage, colors()), requested, clip, sourceView, from, keys, shown);
    if (FAILED(result)) return result;
    showIfVisible(clip);
  }
  return DD_OK;
}

void Surface::copyOverAll(Surface& source, const PixelView& sourceView, const RECT& from) {
  ChangedAreas toWrite;
  PixelView target = pixels.writableForWholeCopy(source.pixels.originOf(from, source.locked || source.dc), toWrite, colors());
  const bool samePadding = !pixels.lent() && !source.pixels.lent() && pixels.pitch() == source.pixels.pitch() &&
                           isWhole(from, source.pixels.width(), source.pixels.height());
  for (const RECT& area : toWrite) {
    if (samePadding && isWhole(area, pixels.width(), pixels.height())) {
      copyPadded(target, sourceView);
      continue;
    }
    const RECT part{from.left + area.left, from.top + area.top, from.left + area.right, from.top + area.bottom};
    copyPixels(target, area.left, area.top, sourceView, part);
  }
}

// No clipping here, as on the platform: what does not fit fails whole.
HRESULT Surface::bltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 sourceInterface, LPRECT sourceRect, DWORD transfer) {
  Surface* source = dynamic_cast<Surface*>(sourceInterface);
  if (!source) return DDERR_INVALIDPARAMS;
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

  LONG left = static_cast<LONG>(x), top = static_cast<LONG>(y);
  // A key asked for that the surface lacks leaves the copy unkeyed.
  BlitKeys keys;
  if (transfer & DDBLTFAST_SRCCOLORKEY) keys.source = source->colorKeys[sourceBltKey];
  if (transfer & DDBLTFAST_DESTCOLORKEY) keys.destination = colorKeys[destinationBltKey];
  bool keyed = keys.source || keys.destination;
  // Keys compare raw values of one format: a keyed copy converts nothing.
  bool converting = source->pixels.format() != pixels.format();
  if (converting && (keyed || !converts(source->pixels.format(), pixels.format()))) return DDERR_INVALIDPIXELFORMAT;
  bool sharedBytes = source->pixels.sharesBytesWith(pixels);
  RECT written = {left, top, static_cast<LONG>(right), static_cast<LONG>(bottom)};
  const OpaqueSpans* shown = keys.source && !keys.destination && !sharedBytes ? source->opaqueSpans() : nullptr;
  SurfaceMemory copy;
  PixelView sourceView = readableSource(source->pixels.readable(source->colors()), sharedBytes, from, copy);
  // A whole copy keeps track of the source it came from; a converted source is scratch.
  if (!keyed && !converting && !sharedBytes && isWhole(written, pixels.width(), pixels.height())) {
    copyOverAll(*source, sourceView, from);
    showIfVisible(written);
    return DD_OK;
  }
  SurfaceMemory converted;
  if (converting) {
    HRESULT made = convertedSource(sourceView, from, pixels.format(), converted);
    if (FAILED(made)) return made;
  }
  PixelView target = pixels.writable(written, keyed ? Coverage::some : Coverage::every, colors());
  if (shown) {
    shown->copy(target, left, top, sourceView, from);
  } else if (keyed) {
    copyKeyed(target, left, top, sourceView, from, keys);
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
