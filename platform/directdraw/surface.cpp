#include "surface.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "adapter.h"
#include "color_keys.h"
#include "directdraw_control.h"
#include "pixel_blits.h"
#include "pixel_format.h"
#include "surface_dc.h"

namespace platform::directdraw {

namespace {

std::vector<Surface*>& liveSurfaces() {
  static std::vector<Surface*> surfaces;
  return surfaces;
}

RECT wholeOf(const SurfaceMemory& memory) { return {0, 0, memory.width, memory.height}; }

bool isEmpty(const RECT& area) { return area.left >= area.right || area.top >= area.bottom; }

bool liesWithin(const RECT& area, const SurfaceMemory& memory) {
  return !isEmpty(area) && area.left >= 0 && area.top >= 0 && area.right <= memory.width &&
         area.bottom <= memory.height;
}

bool isWhole(const RECT& area, const SurfaceMemory& memory) {
  return area.left == 0 && area.top == 0 && area.right == memory.width && area.bottom == memory.height;
}

RECT intersection(const RECT& a, const RECT& b) {
  RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (isEmpty(both)) return {0, 0, 0, 0};
  return both;
}

bool sameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

bool clientAreaOnScreen(HWND window, RECT& area) {
  if (!GetClientRect(window, &area)) return false;
  POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
  ClientToScreen(window, &corners[0]);
  ClientToScreen(window, &corners[1]);
  area = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

// A blit whose source is its own destination reads from a copy taken first.
PixelView readableSource(PixelView source, const PixelView& destination, SurfaceMemory& copy) {
  if (source.bits != destination.bits) return source;
  size_t size = static_cast<size_t>(source.pitch) * source.height;
  copy.bytes = SurfaceBytes(size);
  std::memcpy(copy.bytes.data(), source.bits, size);
  source.bits = copy.bytes.data();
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

HRESULT Surface::create(IDirectDraw7* owner, const SurfaceRequest& request, Surface** made) {
  std::vector<SurfaceMemory> memories(1 + static_cast<size_t>(request.backBuffers));
  for (SurfaceMemory& memory : memories) {
    HRESULT result = request.clientBits ? borrowClientMemory(request.width, request.height, request.format,
                                                             request.clientBits, request.clientPitch, memory)
                                        : allocateSurfaceMemory(request.width, request.height, request.format, memory);
    if (FAILED(result)) return result;
  }
  Surface* front = new Surface(owner, request.caps, std::move(memories[0]), nullptr);
  std::copy(std::begin(request.colorKeys), std::end(request.colorKeys), front->colorKeys);
  DWORD backCaps = request.caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE);
  for (size_t i = 1; i < memories.size(); ++i) {
    DWORD firstBack = i == 1 ? DDSCAPS_BACKBUFFER : 0;
    front->backBuffers.push_back(new Surface(owner, backCaps | firstBack, std::move(memories[i]), front));
  }
  *made = front;
  return DD_OK;
}

std::vector<Surface*> Surface::surfacesOf(const IDirectDraw7* owner) {
  std::vector<Surface*> made;
  for (Surface* surface : liveSurfaces()) {
    if (surface->owner == owner && !surface->front) made.push_back(surface);
  }
  return made;
}

void Surface::restoreChain() {
  for (Surface* member : chain()) {
    member->lost = false;
    member->forgetOpaqueSpans();
  }
}

uint64_t Surface::bytesHeld() {
  uint64_t bytes = 0;
  for (Surface* member : chain()) bytes += static_cast<uint64_t>(member->memory.pitch) * member->memory.height;
  return bytes;
}

Surface::Surface(IDirectDraw7* owner, DWORD caps, SurfaceMemory memory, Surface* front)
    : ComObject(ObjectKind::Surface, IID_IDirectDrawSurface7),
      owner(owner),
      caps(caps),
      memory(std::move(memory)),
      front(front) {
  if (!front) owner->AddRef();
  liveSurfaces().push_back(this);
}

Surface::~Surface() {
  if (dc) gdi::closeSurfaceDC(dc);
  if (clipper) clipper->Release();
  if (palette && visible()) palette->setOnPrimary(false);
  if (palette) palette->Release();
  for (Surface* back : backBuffers) delete back;
  auto& surfaces = liveSurfaces();
  surfaces.erase(std::find(surfaces.begin(), surfaces.end(), this));
  if (!front) owner->Release();
}

void Surface::lastReferenceReleased() {
  // A back buffer belongs to its chain: it goes when the front goes.
  if (!front) delete this;
}

std::vector<Surface*> Surface::chain() {
  Surface& first = chainFront();
  std::vector<Surface*> members{&first};
  members.insert(members.end(), first.backBuffers.begin(), first.backBuffers.end());
  return members;
}

Surface* Surface::nextInChain() {
  std::vector<Surface*> members = chain();
  if (members.size() < 2) return nullptr;
  auto next = std::next(std::find(members.begin(), members.end(), this));
  return next == members.end() ? members.front() : *next;
}

const PaletteColor* Surface::colors() {
  if (palette) return palette->colors();
  if (chainFront().palette) return chainFront().palette->colors();
  for (Surface* surface : liveSurfaces()) {
    if (surface->visible() && surface->palette) return surface->palette->colors();
  }
  return nullptr;
}

PixelView Surface::view() {
  applyPendingFill();
  // Only 8-bit pixels need their colours, and finding them walks the live surfaces.
  return memory.view(memory.format == PixelFormat::Indexed8 ? colors() : nullptr);
}

void Surface::applyPendingFill() {
  if (!pendingFill) return;
  fillPixels(memory.view(nullptr), wholeOf(memory), *pendingFill);
  pendingFill.reset();
}

void Surface::describe(DDSURFACEDESC2& description) {
  DWORD size = description.dwSize;
  description = DDSURFACEDESC2{};
  description.dwSize = size;
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  description.dwWidth = memory.width;
  description.dwHeight = memory.height;
  description.lPitch = memory.pitch;
  description.ddpfPixelFormat = describeFormat(memory.format);
  description.ddsCaps.dwCaps = caps;
  if (!chainFront().backBuffers.empty()) {
    // Every member names the field; only the front counts the back buffers.
    description.dwFlags |= DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = front ? 0 : static_cast<DWORD>(backBuffers.size());
  }
  for (int kind = 0; kind < 4; ++kind) {
    if (!colorKeys[kind]) continue;
    description.dwFlags |= colorKeyKinds[kind].descriptionFlag;
    description.*colorKeyKinds[kind].field = *colorKeys[kind];
  }
}

HRESULT Surface::destinationClip(const RECT& requested, RECT& clip) {
  if (isEmpty(requested)) return DDERR_INVALIDRECT;
  if (!clipper) {
    if (!liesWithin(requested, memory)) return DDERR_INVALIDRECT;
    clip = requested;
    return DD_OK;
  }
  if (!clipper->window()) return DDERR_NOCLIPLIST;
  RECT client{};
  if (!clientAreaOnScreen(clipper->window(), client)) client = {};
  clip = intersection(intersection(requested, wholeOf(memory)), client);
  return DD_OK;
}

void Surface::presentIfVisible(const RECT& area) {
  if (visible() && !isEmpty(area)) present(view(), area);
}

const OpaqueSpans* Surface::opaqueSpans() {
  // Memory the program lent can change without a call.
  if (locked || dc || memory.clientBits || !colorKeys[sourceBltKey]) return nullptr;
  if (!spans) spans.emplace(view(), *colorKeys[sourceBltKey]);
  return &*spans;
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

  RECT requested = destination ? *destination : wholeOf(memory);
  RECT clip;
  HRESULT result = destinationClip(requested, clip);
  if (FAILED(result)) return result;
  if (fill) {
    forgetOpaqueSpans();
    // Written at once where it may be seen before the next call: on screen, through a lock
    // or a DC that is out, or in memory the program lent.
    if (!visible() && !locked && !dc && !memory.clientBits && isWhole(clip, memory)) {
      pendingFill = effects->dwFillColor;
    } else if (!isEmpty(clip)) {
      fillPixels(view(), clip, effects->dwFillColor);
    }
    presentIfVisible(clip);
    return DD_OK;
  }

  if (source->memory.format != memory.format) return DDERR_INVALIDPIXELFORMAT;
  RECT from = sourceRect ? *sourceRect : wholeOf(source->memory);
  if (!liesWithin(from, source->memory)) return DDERR_INVALIDRECT;
  if (isEmpty(clip)) return DD_OK;
  bool copiesOneToOne = sameSize(requested, from) && sameSize(requested, clip);
  // Overwritten whole from elsewhere: the pending fill would never show.
  if (copiesOneToOne && !key && source != this && isWhole(clip, memory)) pendingFill.reset();
  // The source's own key has its runs kept; a key given in the call is used once.
  const OpaqueSpans* shown = key && !overrideKey ? source->opaqueSpans() : nullptr;
  PixelView target = view();
  SurfaceMemory copy;
  PixelView sourceView = readableSource(source->view(), target, copy);
  result = copyForBlt(target, requested, clip, sourceView, from, key, shown);
  if (FAILED(result)) return result;
  forgetOpaqueSpans();
  presentIfVisible(clip);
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

  RECT from = sourceRect ? *sourceRect : wholeOf(source->memory);
  if (!liesWithin(from, source->memory)) return DDERR_INVALIDRECT;
  uint64_t right = static_cast<uint64_t>(x) + (from.right - from.left);
  uint64_t bottom = static_cast<uint64_t>(y) + (from.bottom - from.top);
  if (right > static_cast<uint64_t>(memory.width) || bottom > static_cast<uint64_t>(memory.height)) {
    return DDERR_INVALIDRECT;
  }
  if (source->memory.format != memory.format) return DDERR_INVALIDPIXELFORMAT;

  LONG left = static_cast<LONG>(x), top = static_cast<LONG>(y);
  const std::optional<DDCOLORKEY>& key = source->colorKeys[sourceBltKey];
  bool keyed = (transfer & DDBLTFAST_SRCCOLORKEY) && key;
  RECT written = {left, top, static_cast<LONG>(right), static_cast<LONG>(bottom)};
  if (!keyed && source != this && isWhole(written, memory)) pendingFill.reset();
  PixelView target = view();
  SurfaceMemory copy;
  PixelView sourceView = readableSource(source->view(), target, copy);
  if (keyed) {
    if (const OpaqueSpans* shown = source->opaqueSpans()) {
      shown->copy(target, left, top, sourceView, from);
    } else {
      copyPixelsKeyed(target, left, top, sourceView, from, *key);
    }
  } else {
    copyPixels(target, left, top, sourceView, from);
  }
  forgetOpaqueSpans();
  presentIfVisible(written);
  return DD_OK;
}

HRESULT Surface::flip(LPDIRECTDRAWSURFACE7 targetInterface, DWORD flags) {
  if (front || backBuffers.empty()) return DDERR_NOTFLIPPABLE;
  if (visible() && exclusiveOwner() != owner) return DDERR_NOEXCLUSIVEMODE;
  auto target = backBuffers.begin();
  if (targetInterface) {
    target = std::find(backBuffers.begin(), backBuffers.end(), targetInterface);
    if (target == backBuffers.end()) return DDERR_INVALIDPARAMS;
  }
  if (stillDrawing(DirectDrawCall::Flip, flags & DDFLIP_WAIT)) return DDERR_WASSTILLDRAWING;
  // This is the chain's front; looking at its members in place keeps the flip free of allocations.
  if (lost || std::any_of(backBuffers.begin(), backBuffers.end(), [](Surface* back) { return back->lost; }))
    return DDERR_SURFACELOST;
  // The memory changes hands: what it should hold is written first.
  applyPendingFill();
  forgetOpaqueSpans();
  for (Surface* back : backBuffers) {
    back->applyPendingFill();
    back->forgetOpaqueSpans();
  }
  if (targetInterface) {
    std::swap(memory.bytes, (*target)->memory.bytes);
  } else {
    // Front takes the first back buffer's memory, each back buffer the next one's, the last the front's.
    Surface* previous = this;
    for (Surface* back : backBuffers) {
      std::swap(previous->memory.bytes, back->memory.bytes);
      previous = back;
    }
  }
  presentIfVisible(wholeOf(memory));
  return DD_OK;
}

HRESULT Surface::lock(LPRECT area, LPDDSURFACEDESC2 description) {
  if (!description || description->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
  RECT region = area ? *area : wholeOf(memory);
  if (!liesWithin(region, memory)) return DDERR_INVALIDPARAMS;
  if (lost) return DDERR_SURFACELOST;
  if (locked) return DDERR_SURFACEBUSY;
  describe(*description);
  applyPendingFill();
  forgetOpaqueSpans();
  description->lpSurface =
      memory.bits() + static_cast<size_t>(region.top) * memory.pitch + region.left * bytesPerPixel(memory.format);
  locked = true;
  lockedArea = region;
  return DD_OK;
}

HRESULT Surface::Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect, DWORD dwFlags,
                     LPDDBLTFX lpDDBltFx) {
  return intercept(DirectDrawCall::Blt, this, [&] { return blt(lpDestRect, lpDDSrcSurface, lpSrcRect, dwFlags, lpDDBltFx); });
}

HRESULT Surface::BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect, DWORD dwTrans) {
  return intercept(DirectDrawCall::BltFast, this, [&] { return bltFast(dwX, dwY, lpDDSrcSurface, lpSrcRect, dwTrans); });
}

HRESULT Surface::Flip(LPDIRECTDRAWSURFACE7 lpDDSurfaceTargetOverride, DWORD dwFlags) {
  return intercept(DirectDrawCall::Flip, this, [&] { return flip(lpDDSurfaceTargetOverride, dwFlags); });
}

HRESULT Surface::Lock(LPRECT lpDestRect, LPDDSURFACEDESC2 lpDDSurfaceDesc, DWORD, HANDLE) {
  return intercept(DirectDrawCall::Lock, this, [&] { return lock(lpDestRect, lpDDSurfaceDesc); });
}

HRESULT Surface::Unlock(LPRECT) {
  return intercept(DirectDrawCall::Unlock, this, [&] {
    if (!locked) return DDERR_NOTLOCKED;
    locked = false;
    presentIfVisible(lockedArea);
    return DD_OK;
  });
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS2 lpDDSCaps, LPDIRECTDRAWSURFACE7* lplpDDAttachedSurface) {
  return intercept(DirectDrawCall::GetAttachedSurface, this, [&] {
    if (!lpDDSCaps || !lplpDDAttachedSurface) return DDERR_INVALIDPARAMS;
    Surface* attached = nextInChain();
    if (!attached || (attached->caps & lpDDSCaps->dwCaps) != lpDDSCaps->dwCaps) return DDERR_NOTFOUND;
    attached->AddRef();
    *lplpDDAttachedSurface = attached;
    return DD_OK;
  });
}

HRESULT Surface::GetDC(HDC* lphDC) {
  return intercept(DirectDrawCall::GetDC, this, [&] {
    if (!lphDC) return DDERR_INVALIDPARAMS;
    if (lost) return DDERR_SURFACELOST;
    if (dc) return DDERR_DCALREADYCREATED;
    dc = gdi::openSurfaceDC(view());
    if (!dc) return DDERR_CANTCREATEDC;
    forgetOpaqueSpans();
    *lphDC = dc;
    return DD_OK;
  });
}

HRESULT Surface::ReleaseDC(HDC hDC) {
  return intercept(DirectDrawCall::ReleaseDC, this, [&] {
    if (!dc) return DDERR_NODC;
    if (hDC != dc) return DDERR_INVALIDPARAMS;
    gdi::closeSurfaceDC(dc);
    dc = nullptr;
    presentIfVisible(wholeOf(memory));
    return DD_OK;
  });
}

HRESULT Surface::IsLost() { return lost ? DDERR_SURFACELOST : DD_OK; }

// The memory is kept as it was: what was drawn before the loss shows again.
HRESULT Surface::Restore() {
  return intercept(DirectDrawCall::Restore, this, [&] {
    restoreChain();
    return DD_OK;
  });
}

HRESULT Surface::GetSurfaceDesc(LPDDSURFACEDESC2 lpDDSurfaceDesc) {
  return intercept(DirectDrawCall::GetSurfaceDesc, this, [&] {
    if (!lpDDSurfaceDesc || lpDDSurfaceDesc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    describe(*lpDDSurfaceDesc);
    return DD_OK;
  });
}

HRESULT Surface::SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) {
  return intercept(DirectDrawCall::SetColorKey, this, [&] {
    int kind = colorKeyKind(dwFlags & ~DDCKEY_COLORSPACE);
    if (kind < 0) return DDERR_INVALIDPARAMS;
    forgetOpaqueSpans();
    if (!lpDDColorKey) {
      colorKeys[kind].reset();
      return DD_OK;
    }
    DDCOLORKEY key = *lpDDColorKey;
    if (!(dwFlags & DDCKEY_COLORSPACE)) key.dwColorSpaceHighValue = key.dwColorSpaceLowValue;
    if (isColorSpaceRange(key)) return DDERR_NOCOLORKEYHW;
    colorKeys[kind] = key;
    return DD_OK;
  });
}

HRESULT Surface::GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) {
  return intercept(DirectDrawCall::GetColorKey, this, [&] {
    int kind = colorKeyKind(dwFlags);
    if (kind < 0 || !lpDDColorKey) return DDERR_INVALIDPARAMS;
    if (!colorKeys[kind]) return DDERR_NOCOLORKEY;
    *lpDDColorKey = *colorKeys[kind];
    return DD_OK;
  });
}

HRESULT Surface::SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) {
  return intercept(DirectDrawCall::SetClipper, this, [&] {
    Clipper* attached = dynamic_cast<Clipper*>(lpDDClipper);
    if (lpDDClipper && !attached) return DDERR_INVALIDPARAMS;
    if (attached) attached->AddRef();
    if (clipper) clipper->Release();
    clipper = attached;
    return DD_OK;
  });
}

HRESULT Surface::GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) {
  if (!lplpDDClipper) return DDERR_INVALIDPARAMS;
  if (!clipper) return DDERR_NOCLIPPERATTACHED;
  clipper->AddRef();
  *lplpDDClipper = clipper;
  return DD_OK;
}

HRESULT Surface::SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) {
  return intercept(DirectDrawCall::SetPalette, this, [&] {
    Palette* attached = dynamic_cast<Palette*>(lpDDPalette);
    if (lpDDPalette && !attached) return DDERR_INVALIDPARAMS;
    if (attached && memory.format != PixelFormat::Indexed8) return DDERR_INVALIDPIXELFORMAT;
    if (attached) attached->AddRef();
    if (palette && visible()) palette->setOnPrimary(false);
    if (palette) palette->Release();
    palette = attached;
    if (palette && visible()) palette->setOnPrimary(true);
    presentIfVisible(wholeOf(memory));
    return DD_OK;
  });
}

HRESULT Surface::GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) {
  return intercept(DirectDrawCall::GetPalette, this, [&] {
    if (!lplpDDPalette) return DDERR_INVALIDPARAMS;
    *lplpDDPalette = nullptr;
    if (!palette) return DDERR_NOPALETTEATTACHED;
    palette->AddRef();
    *lplpDDPalette = palette;
    return DD_OK;
  });
}

HRESULT Surface::GetCaps(LPDDSCAPS2 lpDDSCaps) {
  if (!lpDDSCaps) return DDERR_INVALIDPARAMS;
  *lpDDSCaps = DDSCAPS2{};
  lpDDSCaps->dwCaps = caps;
  return DD_OK;
}

HRESULT Surface::GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) {
  if (!lpDDPixelFormat) return DDERR_INVALIDPARAMS;
  *lpDDPixelFormat = describeFormat(memory.format);
  return DD_OK;
}

HRESULT Surface::GetDDInterface(LPVOID* lplpDD) {
  if (!lplpDD) return DDERR_INVALIDPARAMS;
  owner->AddRef();
  *lplpDD = owner;
  return DD_OK;
}

// Blits finish before they return: there is never one to wait for.
HRESULT Surface::GetBltStatus(DWORD) { return DD_OK; }
HRESULT Surface::GetFlipStatus(DWORD) { return DD_OK; }

// System memory needs no paging locks.
HRESULT Surface::PageLock(DWORD) { return DD_OK; }
HRESULT Surface::PageUnlock(DWORD) { return DD_OK; }

HRESULT Surface::Initialize(LPDIRECTDRAW, LPDDSURFACEDESC2) { return DDERR_ALREADYINITIALIZED; }

HRESULT Surface::setSurfaceDesc(const DDSURFACEDESC2* description, DWORD flags) {
  if (!description || description->dwSize != sizeof(DDSURFACEDESC2) || flags) return DDERR_INVALIDPARAMS;
  DWORD given = description->dwFlags;
  if (given & DDSD_CAPS) return DDERR_INVALIDCAPS;
  const DWORD changeable = DDSD_LPSURFACE | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  const DWORD sized = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH;
  if ((given & ~changeable) || !(given & DDSD_LPSURFACE)) return DDERR_INVALIDPARAMS;
  if ((given & sized) && (given & sized) != sized) return DDERR_INVALIDPARAMS;
  if (visible() || !chainFront().backBuffers.empty()) return DDERR_INVALIDSURFACETYPE;
  if (locked || dc) return DDERR_SURFACEBUSY;
  PixelFormat format = memory.format;
  if ((given & DDSD_PIXELFORMAT) && !formatFromDescription(description->ddpfPixelFormat, format)) {
    return DDERR_INVALIDPIXELFORMAT;
  }
  bool resized = given & DDSD_WIDTH;
  DWORD width = resized ? description->dwWidth : static_cast<DWORD>(memory.width);
  DWORD height = resized ? description->dwHeight : static_cast<DWORD>(memory.height);
  LONG pitch = resized ? description->lPitch : memory.pitch;
  if (!width || !height) return DDERR_INVALIDPARAMS;
  HRESULT result = borrowClientMemory(width, height, format, description->lpSurface, pitch, memory);
  // Other memory: a fill still pending belonged to the old, and the runs described it.
  if (SUCCEEDED(result)) {
    pendingFill.reset();
    forgetOpaqueSpans();
  }
  return result;
}

HRESULT Surface::SetSurfaceDesc(LPDDSURFACEDESC2 lpDDsd2, DWORD dwFlags) { return setSurfaceDesc(lpDDsd2, dwFlags); }

HRESULT Surface::SetPrivateData(REFGUID guidTag, LPVOID lpData, DWORD cbSize, DWORD dwFlags) {
  return privateData.set(guidTag, lpData, cbSize, dwFlags);
}

HRESULT Surface::GetPrivateData(REFGUID guidTag, LPVOID lpBuffer, LPDWORD lpcbBufferSize) {
  return privateData.get(guidTag, lpBuffer, lpcbBufferSize);
}

HRESULT Surface::FreePrivateData(REFGUID guidTag) { return privateData.free(guidTag); }

// Overlays, attaching surfaces by hand and texture management are not offered.
HRESULT Surface::AddAttachedSurface(LPDIRECTDRAWSURFACE7) { return DDERR_UNSUPPORTED; }
HRESULT Surface::AddOverlayDirtyRect(LPRECT) { return DDERR_UNSUPPORTED; }
HRESULT Surface::BltBatch(LPDDBLTBATCH, DWORD, DWORD) { return DDERR_UNSUPPORTED; }
HRESULT Surface::DeleteAttachedSurface(DWORD, LPDIRECTDRAWSURFACE7) { return DDERR_UNSUPPORTED; }
HRESULT Surface::EnumAttachedSurfaces(LPVOID, LPDDENUMSURFACESCALLBACK7) { return DDERR_UNSUPPORTED; }
HRESULT Surface::EnumOverlayZOrders(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK7) { return DDERR_UNSUPPORTED; }
HRESULT Surface::GetOverlayPosition(LPLONG, LPLONG) { return DDERR_UNSUPPORTED; }
HRESULT Surface::SetOverlayPosition(LONG, LONG) { return DDERR_UNSUPPORTED; }
HRESULT Surface::UpdateOverlay(LPRECT, LPDIRECTDRAWSURFACE7, LPRECT, DWORD, LPDDOVERLAYFX) { return DDERR_UNSUPPORTED; }
HRESULT Surface::UpdateOverlayDisplay(DWORD) { return DDERR_UNSUPPORTED; }
HRESULT Surface::UpdateOverlayZOrder(DWORD, LPDIRECTDRAWSURFACE7) { return DDERR_UNSUPPORTED; }
HRESULT Surface::GetUniquenessValue(LPDWORD) { return DDERR_UNSUPPORTED; }
HRESULT Surface::ChangeUniquenessValue() { return DDERR_UNSUPPORTED; }
HRESULT Surface::SetPriority(DWORD) { return DDERR_UNSUPPORTED; }
HRESULT Surface::GetPriority(LPDWORD) { return DDERR_UNSUPPORTED; }
HRESULT Surface::SetLOD(DWORD) { return DDERR_UNSUPPORTED; }
HRESULT Surface::GetLOD(LPDWORD) { return DDERR_UNSUPPORTED; }

void loseAllSurfaces() {
  for (Surface* surface : liveSurfaces()) surface->lose();
}

}  // namespace platform::directdraw
