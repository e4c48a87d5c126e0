/*
 * Implements the DirectDraw surface and its flipping chain, in which the front owns the back
 * buffers and a flip exchanges the members' pixel memory instead of copying it. A program writes
 * through a lock or a DC; when it hands either back, the area is marked as written and, on a
 * primary, sent to the display. A list of all live surfaces, shared by the static methods, lets a
 * vanished palette or clipper, a display loss or a search for the primary reach them. Loss is a
 * flag on each member that Restore clears for the whole chain.
 */
#include "surface.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "adapter.h"
#include "color_keys.h"
#include "directdraw_control.h"
#include "display_backend.h"
#include "frames.h"
#include "pixel_format.h"
#include "primary_screen.h"
#include "surface_dc.h"
#include "surface_descriptions.h"
#include "window_input.h"

namespace platform::directdraw {

namespace {

// The constructor appends and the destructor erases, so the list runs in order of creation;
// newestPrimary depends on that.
std::vector<Surface*>& liveSurfaces() {
  static std::vector<Surface*> surfaces;
  return surfaces;
}

}  // namespace

HRESULT Surface::create(const SurfaceOrigin& origin, const SurfaceRequest& request, Surface** made) {
  // The platform's programs are 32-bit: a chain that would not fit the 2 GiB such a process
  // can address cannot be had there, whatever the count of back buffers asks.
  const uint64_t largestChain = uint64_t{1} << 31;
  // Counted in 64 bits, so that adding the front cannot wrap a huge count of back buffers round to
  // 0.
  uint64_t members = 1 + uint64_t{request.backBuffers};
  uint64_t eachMember = sizeof(Surface) + surfaceAlignment +
                        (request.clientBits ? 0 : surfaceMemoryBytes(request.width, request.height, request.format));
  // Divided rather than multiplied, which could overflow: in a chain of three, each member may
  // take 2147483648 / 3 = 715827882 bytes.
  if (eachMember > largestChain / members) return DDERR_OUTOFMEMORY;
  // All the memory is obtained before the first surface is made, so a refusal here has no surface
  // to undo.
  std::vector<SurfaceMemory> memories(static_cast<size_t>(members));
  for (SurfaceMemory& memory : memories) {
    HRESULT result = request.clientBits ? borrowClientMemory(request.width, request.height, request.format,
                                                             request.clientBits, request.clientPitch, memory)
                                        : allocateSurfaceMemory(request.width, request.height, request.format, memory);
    if (FAILED(result)) return result;
  }
  // Should a member not be had, the front takes those made before it away with it.
  std::unique_ptr<Surface, void (*)(Surface*)> front(new Surface(origin, request.caps, std::move(memories[0]), nullptr),
                                                    [](Surface* unfinished) { delete unfinished; });
  // The colour keys, the kind of memory and the mode are set on the front alone;
  // loseDisplaySurfaces and Restore therefore ask chainFront() about the latter two.
  std::copy(std::begin(request.colorKeys), std::end(request.colorKeys), front->colorKeys);
  front->displayMemory = !request.systemMemory;
  front->madeInMode = currentMode();
  front->placedByPlatform = request.placedByPlatform;
  DWORD backCaps = request.caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE);
  // With the room reserved, push_back need not allocate, so it cannot throw and strand the surface
  // just made.
  front->backBuffers.reserve(memories.size() - 1);
  for (size_t i = 1; i < memories.size(); ++i) {
    // GetAttachedSurface matches the caps of the next member, so this flag is how a program asking
    // the front for DDSCAPS_BACKBUFFER finds the first back buffer.
    DWORD firstBack = i == 1 ? DDSCAPS_BACKBUFFER : 0;
    front->backBuffers.push_back(new Surface(origin, backCaps | firstBack, std::move(memories[i]), front.get()));
  }
  if (front->visible()) offerPrimaryAsScreen();
  *made = front.release();
  return DD_OK;
}

// Clears the pointers without a Release: the palette is already going, and a surface that kept its
// pointer would release it again in SetPalette or its destructor.
void Surface::forget(const Palette* gone) {
  for (Surface* surface : liveSurfaces()) {
    if (surface->palette == gone) surface->palette = nullptr;
  }
}

void Surface::forget(const Clipper* gone) {
  for (Surface* surface : liveSurfaces()) {
    if (surface->clipper == gone) surface->clipper = nullptr;
  }
}

// Gives one entry a chain, its front, in order of creation; the back buffers are reached through
// it.
std::vector<Surface*> Surface::surfacesOf(const IDirectDraw7* owner) {
  std::vector<Surface*> made;
  for (Surface* surface : liveSurfaces()) {
    if (surface->owner == owner && !surface->front) made.push_back(surface);
  }
  return made;
}

void Surface::loseDisplaySurfaces(const IDirectDraw7* keeper) {
  for (Surface* surface : liveSurfaces()) {
    // The chain's front answers for the memory, since back buffers are not told theirs. Each
    // member gets its own flag, because lock and GetDC look only at the surface they are called
    // on.
    if (surface->chainFront().inDisplayMemory() && surface->owner != keeper) surface->lost = true;
  }
}

void Surface::restoreChain() {
  for (Surface* member : chain()) member->lost = false;
}

// Padding counts too, as the pitch is multiplied and not the width: three members with a pitch of
// 1280 and 480 rows hold 1843200 bytes.
uint64_t Surface::bytesHeld() {
  uint64_t bytes = 0;
  for (Surface* member : chain()) bytes += static_cast<uint64_t>(member->pixels.pitch()) * member->pixels.height();
  return bytes;
}

// Enters the live list and takes a reference on the creator where holdsCreator() says so; the
// destructor undoes both, asking the same question.
Surface::Surface(const SurfaceOrigin& origin, DWORD caps, SurfaceMemory memory, Surface* front)
    : ComObject(ObjectKind::Surface, IID_IDirectDrawSurface7),
      origin(origin),
      caps(caps),
      pixels(std::move(memory)),
      front(front),
      views(makeViews(*this)) {
  liveSurfaces().push_back(this);
  if (holdsCreator()) origin.creator->AddRef();
}

// For surfaces that outlive their DirectDraw object: the pointers to it are cleared in every
// member so that none is followed later. Lock and GetDC then answer DDERR_SURFACELOST, and
// GetDDInterface DDERR_INVALIDOBJECT.
void Surface::ownerGone() {
  for (Surface* member : chain()) {
    member->owner = nullptr;
    member->origin.creator = nullptr;
    member->lost = true;
  }
}

Surface::~Surface() {
  if (visible()) primaryGone();
  if (dc) gdi::closeSurfaceDC(dc);
  if (clipper) clipper->Release();
  // Told before the Release, which may be the last one and destroy the palette.
  if (palette && visible()) palette->setOnPrimary(false);
  if (palette) palette->Release();
  // Deleted directly, as releasing a back buffer's last reference does not free it. Each one
  // erases itself from the live list, so this surface's own place is looked up only afterwards.
  for (Surface* back : backBuffers) delete back;
  auto& surfaces = liveSurfaces();
  surfaces.erase(std::find(surfaces.begin(), surfaces.end(), this));
  if (holdsCreator()) origin.creator->Release();
}

void Surface::lastReferenceReleased() {
  // A back buffer belongs to its chain: it goes when the front goes.
  if (!front) delete this;
}

// May be called on any member and gives the front first, then the back buffers in flip order, in a
// new vector.
std::vector<Surface*> Surface::chain() {
  Surface& first = chainFront();
  std::vector<Surface*> members{&first};
  members.insert(members.end(), first.backBuffers.begin(), first.backBuffers.end());
  return members;
}

// Treats the chain as a ring: with a front F and back buffers A and B, F gives A, A gives B and B
// gives F. A surface without a chain gives null.
Surface* Surface::nextInChain() {
  std::vector<Surface*> members = chain();
  if (members.size() < 2) return nullptr;
  auto next = std::next(std::find(members.begin(), members.end(), this));
  return next == members.end() ? members.front() : *next;
}

const PaletteColor* Surface::colors() {
  // Only 8-bit pixels need their colours, and finding them walks the live surfaces.
  if (pixels.format() != PixelFormat::Indexed8) return nullptr;
  if (palette) return palette->colors();
  // A surface without a palette borrows the front's, and failing that the one of the oldest
  // primary that has any. The result may still be null, so callers pass it on as it is.
  if (chainFront().palette) return chainFront().palette->colors();
  for (Surface* surface : liveSurfaces()) {
    if (surface->visible() && surface->palette) return surface->palette->colors();
  }
  return nullptr;
}

void Surface::describe(DDSURFACEDESC2& description) {
  // The caller's size field must survive the reset below; everything else in the description is
  // overwritten.
  DWORD size = description.dwSize;
  description = DDSURFACEDESC2{};
  description.dwSize = size;
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
  description.dwWidth = pixels.width();
  description.dwHeight = pixels.height();
  description.lPitch = pixels.pitch();
  description.ddpfPixelFormat = describeFormat(pixels.format());
  // A primary describes the display as it is now, whatever mode it was made in.
  if (chainFront().visible()) description.ddpfPixelFormat = describeFormat(formatOfDisplayBits(currentMode().bitsPerPixel));
  description.ddsCaps.dwCaps = caps;
  if (!chainFront().backBuffers.empty()) {
    // Every member names the field; only the front counts the back buffers.
    description.dwFlags |= DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = front ? 0 : static_cast<DWORD>(backBuffers.size());
  }
  // colorKeys and colorKeyKinds share one index. The table gives each kind its flag and, as a
  // pointer to member, its field, so a key that is not set leaves both clear.
  for (int kind = 0; kind < 4; ++kind) {
    if (!colorKeys[kind]) continue;
    description.dwFlags |= colorKeyKinds[kind].descriptionFlag;
    description.*colorKeyKinds[kind].field = *colorKeys[kind];
  }
}

// The last step of Unlock, ReleaseDC and SetPalette. The area is cut to the surface first, and
// nothing is sent when none of it is left or the surface is not a primary.
void Surface::showIfVisible(const RECT& area) {
  const RECT written = intersection(area, pixels.whole());
  if (visible() && !isEmpty(written)) showWrite(pixels.readable(colors()), shownPart(), ChangedAreas(written));
}

// A clipper's window takes precedence; without a clipper, or with one that has no window, the
// active window counts.
HWND Surface::shownWindow() {
  return clipper && clipper->window() ? clipper->window() : window_input::activeWindow();
}

RECT Surface::shownPart() {
  if (exclusiveOwner()) return pixels.whole();
  // At the normal level the screen is the desktop: what is seen of it is the program's window.
  HWND window = shownWindow();
  RECT client{};
  // With no window to go by, the whole surface is shown rather than nothing; the same holds below
  // for a client area that misses the surface entirely.
  if (!window || !clientAreaOnScreen(window, client)) return pixels.whole();
  // The client area as it is, even where it reaches past the screen's edge: the display
  // places its window there.
  return isEmpty(intersection(client, pixels.whole())) ? pixels.whole() : client;
}

// Searched from the back of the list, where the surfaces made last stand.
Surface* Surface::newestPrimary() {
  const auto& surfaces = liveSurfaces();
  auto newest = std::find_if(surfaces.rbegin(), surfaces.rend(), [](Surface* surface) { return surface->visible(); });
  return newest == surfaces.rend() ? nullptr : *newest;
}

PixelView Surface::pixelsToDraw(const RECT& area) {
  return pixels.writable(intersection(area, pixels.whole()), Coverage::some, colors());
}

// Follows a window that was moved or resized at the normal level: its picture is first carried
// along inside the primary's pixels, then the display is given the part now seen. `before` is the
// client area on the screen prior to the change.
void Surface::windowPlaced(HWND window, const RECT& before) {
  RECT after{};
  // A minimised window shows nothing: the display keeps what it showed.
  if (!visible() || exclusiveOwner() || !IsWindowVisible(window) || !clientAreaOnScreen(window, after) ||
      isEmpty(after))
    return;
  carryPicture(before, after);
  DisplayBackend* display = activeDisplay();
  // The pixels have moved by now for whichever window it was; only the one being shown makes the
  // display draw again.
  if (!display || window != shownWindow()) return;
  const RECT part = shownPart();
  display->show(pixels.readable(colors()), part, ChangedAreas(intersection(part, pixels.whole())));
}

void Surface::carryPicture(const RECT& before, const RECT& after) {
  const LONG dx = after.left - before.left, dy = after.top - before.top;
  if (dx == 0 && dy == 0) return;
  // The old picture, as much of it as the new area holds, from where it is on the screen to
  // where that lands on the screen.
  const LONG width = static_cast<LONG>(std::min(widthOf(before), widthOf(after)));
  const LONG height = static_cast<LONG>(std::min(heightOf(before), heightOf(after)));
  const RECT from = intersection({before.left, before.top, before.left + width, before.top + height}, pixels.whole());
  // Cut at both ends, so reading at `to` less the offset stays on the surface. A client area going
  // from {0, 0, 200, 100} to {-50, 0, 150, 100} has dx = -50: `to` becomes {0, 0, 150, 100}, and
  // its rows are read from x = 50 on.
  const RECT to = intersection({from.left + dx, from.top + dy, from.right + dx, from.bottom + dy}, pixels.whole());
  if (isEmpty(to)) return;
  const PixelView view = pixels.writable(to, Coverage::some, colors());
  const int bytes = bytesPerPixel(view.format);
  const size_t rowBytes = static_cast<size_t>(widthOf(to)) * bytes;
  // The two places may overlap: rows go in the order that reads each before it is written.
  for (LONG row = 0; row < to.bottom - to.top; ++row) {
    // Moving down starts with the bottom row, moving up with the top one. With dy = 0 a row is its
    // own source, and memmove copes with the sideways overlap.
    const LONG y = dy > 0 ? to.bottom - 1 - row : to.top + row;
    std::memmove(view.bits + static_cast<ptrdiff_t>(y) * view.pitch + to.left * bytes,
                 view.bits + static_cast<ptrdiff_t>(y - dy) * view.pitch + (to.left - dx) * bytes, rowBytes);
  }
}

// Hands the wait the picture of the owner's first primary, or null when it has none.
void Surface::waitForVerticalBlankOf(const IDirectDraw7* owner) {
  for (Surface* surface : surfacesOf(owner)) {
    if (!surface->visible()) continue;
    const PixelView shown = surface->pixels.readable(surface->colors());
    waitForVerticalBlank(&shown);
    return;
  }
  waitForVerticalBlank(nullptr);
}

// Gives null while a lock or a DC is out, as the pixels may then change at any moment and spans
// found now would no longer fit them; also when there is no source key to tell opaque pixels by.
const OpaqueSpans* Surface::opaqueSpans() {
  if (locked || dc || !colorKeys[sourceBltKey]) return nullptr;
  return pixels.opaqueSpans(*colorKeys[sourceBltKey]);
}

HRESULT Surface::flip(LPDIRECTDRAWSURFACE7 targetInterface, DWORD flags) {
  // Only a front with back buffers flips; called on a back buffer, this refuses as well.
  if (front || backBuffers.empty()) return DDERR_NOTFLIPPABLE;
  if (visible() && exclusiveOwner() != owner) return DDERR_NOEXCLUSIVEMODE;
  auto target = backBuffers.begin();
  if (targetInterface) {
    target = std::find(backBuffers.begin(), backBuffers.end(), targetInterface);
    // Only a back buffer of this chain can be flipped to; the front never.
    if (target == backBuffers.end()) return DDERR_NOTFLIPPABLE;
  }
  // This and the test for loss come before the first exchange, so a refused flip leaves every
  // member with the pixels it had.
  if (stillDrawing(DirectDrawCall::Flip, flags & DDFLIP_WAIT)) return DDERR_WASSTILLDRAWING;
  // This is the chain's front; looking at its members in place keeps the flip free of allocations.
  if (lost || std::any_of(backBuffers.begin(), backBuffers.end(), [](Surface* back) { return back->lost; }))
    return DDERR_SURFACELOST;
  if (targetInterface) {
    // A named target trades with the front alone; the other back buffers keep their memory.
    pixels.exchange((*target)->pixels);
  } else {
    // Front takes the first back buffer's memory, each back buffer the next one's, the last the front's.
    Surface* previous = this;
    // Memories F, A, B become A, F, B after the first round and A, B, F after the second. Only
    // pixels move: interface pointers, caps and colour keys stay with their surfaces.
    for (Surface* back : backBuffers) {
      previous->pixels.exchange(back->pixels);
      previous = back;
    }
  }
  // Where the old front's memory went: to the named target, or else to the last back buffer. It is
  // what the new picture is compared with.
  SurfacePixels& shownBefore = targetInterface ? (*target)->pixels : backBuffers.back()->pixels;
  showFlip(pixels.readable(colors()), shownPart(), flipChanges(shownBefore), !(flags & DDFLIP_NOVSYNC));
  return DD_OK;
}

ChangedAreas Surface::flipChanges(const SurfacePixels& shownBefore) const {
  // Both hold one copy (a frame's background), each with its own writes over it.
  const std::optional<ChangedAreas> overSameCopy = pixels.differencesFrom(shownBefore);
  // Without a common copy nothing is known about the differences, so the whole surface counts as
  // written and only the row comparison at the end can narrow it.
  const ChangedAreas written = overSameCopy ? *overSameCopy : ChangedAreas(pixels.whole());
  // The old front's bytes are what the screen shows, unless the program could change them
  // unseen: memory of its own, or a lock or a DC out on the chain.
  const auto lentOut = [](const Surface* member) { return member->locked || member->dc; };
  // In these cases the comparison is skipped: equal bytes would not prove that the screen shows
  // them.
  if (pixels.lent() || shownBefore.lent() || lentOut(this) || std::any_of(backBuffers.begin(), backBuffers.end(), lentOut))
    return written;
  // A write leaves pixels as they were often enough (a sprite drawn again in its place).
  return pixels.differingRowsFrom(shownBefore, written);
}

// The description may be of either size, in every version: only as much is filled.
HRESULT Surface::lock(LPRECT area, LPDDSURFACEDESC2 description) {
  if (!hasEitherSize(description)) return DDERR_INVALIDPARAMS;
  RECT region = area ? *area : pixels.whole();
  // An empty rectangle is refused as well, such as {10, 10, 10, 20}.
  if (!liesWithin(region, pixels.width(), pixels.height())) return DDERR_INVALIDPARAMS;
  if (lost) return DDERR_SURFACELOST;
  // One lock at a time for the whole surface, even where a second area would not touch the first.
  if (locked) return DDERR_SURFACEBUSY;
  DDSURFACEDESC2 wide = {};
  wide.dwSize = sizeof wide;
  describe(wide);
  PixelView target = pixels.writable(region, Coverage::some);
  // The pointer goes to the area's first pixel, not the surface's: for (10, 2) with 2-byte pixels
  // and a pitch of 1280 it lies 2 * 1280 + 10 * 2 = 2580 bytes in.
  wide.lpSurface =
      target.bits + static_cast<size_t>(region.top) * target.pitch + region.left * bytesPerPixel(target.format);
  fillEitherSize(description, wide);
  locked = true;
  // Kept because Unlock ignores the rectangle it is passed and goes by this one.
  lockedArea = region;
  return DD_OK;
}

HRESULT Surface::Flip(LPDIRECTDRAWSURFACE7 lpDDSurfaceTargetOverride, DWORD dwFlags) {
  return intercept(DirectDrawCall::Flip, this, [&] { return flip(lpDDSurfaceTargetOverride, dwFlags); });
}

// The flags and the event handle are not read, so a lock meant only for reading is also marked as
// written and shown on Unlock.
HRESULT Surface::Lock(LPRECT lpDestRect, LPDDSURFACEDESC2 lpDDSurfaceDesc, DWORD, HANDLE) {
  return intercept(DirectDrawCall::Lock, this, [&] { return lock(lpDestRect, lpDDSurfaceDesc); });
}

HRESULT Surface::Unlock(LPRECT) {
  return intercept(DirectDrawCall::Unlock, this, [&] {
    if (!locked) return DDERR_NOTLOCKED;
    locked = false;
    // Written through the pointer until now.
    pixels.writable(lockedArea, Coverage::some);
    showIfVisible(lockedArea);
    return DD_OK;
  });
}

// In a flipping chain each member has the next attached, and the last back buffer the front.
HRESULT Surface::EnumAttachedSurfaces(LPVOID lpContext, LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) {
  if (!lpEnumSurfacesCallback) return DDERR_INVALIDPARAMS;
  Surface* attached = nextInChain();
  if (!attached) return DD_OK;
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  attached->describe(description);
  // The reference is for the callback, which has to release it. Its return value is not looked at,
  // since there is no second surface to go on to.
  attached->AddRef();
  lpEnumSurfacesCallback(attached, &description, lpContext);
  return DD_OK;
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS2 lpDDSCaps, LPDIRECTDRAWSURFACE7* lplpDDAttachedSurface) {
  return intercept(DirectDrawCall::GetAttachedSurface, this, [&] {
    if (!lpDDSCaps || !lplpDDAttachedSurface) return DDERR_INVALIDPARAMS;
    Surface* attached = nextInChain();
    // All the caps asked for must be present, and only the next member is tried; asking for none
    // accepts it whatever it is.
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
    // A surface has one DC at a time, as `dc` holds just one for ReleaseDC and the destructor to
    // close.
    if (dc) return DDERR_DCALREADYCREATED;
    dc = gdi::openSurfaceDC(pixels.writable(pixels.whole(), Coverage::some, colors()));
    if (!dc) return DDERR_CANTCREATEDC;
    *lphDC = dc;
    return DD_OK;
  });
}

HRESULT Surface::ReleaseDC(HDC hDC) {
  return intercept(DirectDrawCall::ReleaseDC, this, [&] {
    if (!dc) return DDERR_NODC;
    // A foreign DC is refused and the surface's own stays open.
    if (hDC != dc) return DDERR_INVALIDPARAMS;
    gdi::closeSurfaceDC(dc);
    dc = nullptr;
    // Drawn through the DC until now.
    pixels.writable(pixels.whole(), Coverage::some);
    showIfVisible(pixels.whole());
    return DD_OK;
  });
}

HRESULT Surface::IsLost() { return lost ? DDERR_SURFACELOST : DD_OK; }

// The memory is kept as it was: what was drawn before the loss shows again.
HRESULT Surface::Restore() {
  return intercept(DirectDrawCall::Restore, this, [&] {
    Surface& first = chainFront();
    DisplayMode now = currentMode();
    bool sameMode = first.madeInMode.width == now.width && first.madeInMode.height == now.height &&
                    first.madeInMode.bitsPerPixel == now.bitsPerPixel;
    // Display memory comes back only in the mode the chain was made in; system memory may be
    // restored in any. Called on any member, this restores the whole chain.
    if (first.inDisplayMemory() && !sameMode) return DDERR_WRONGMODE;
    restoreChain();
    return DD_OK;
  });
}

HRESULT Surface::GetSurfaceDesc(LPDDSURFACEDESC2 lpDDSurfaceDesc) {
  return intercept(DirectDrawCall::GetSurfaceDesc, this, [&] {
    // Unlike lock, this takes only the full DDSURFACEDESC2 size.
    if (!lpDDSurfaceDesc || lpDDSurfaceDesc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    describe(*lpDDSurfaceDesc);
    return DD_OK;
  });
}

HRESULT Surface::SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) {
  return intercept(DirectDrawCall::SetColorKey, this, [&] {
    // DDCKEY_COLORSPACE says how to read the key and not which one is meant, so it is taken off
    // before the lookup.
    int kind = colorKeyKind(dwFlags & ~DDCKEY_COLORSPACE);
    if (kind < 0) return DDERR_INVALIDPARAMS;
    // A null key removes the one that was set.
    if (!lpDDColorKey) {
      colorKeys[kind].reset();
      return DD_OK;
    }
    DDCOLORKEY key = *lpDDColorKey;
    // Without the flag the high value is ignored: {5, 9} becomes {5, 5}, a single colour.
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
    // The cast gives null for an interface that is not one of this layer's clippers, which is
    // refused; a null argument passes and detaches the current one.
    Clipper* attached = dynamic_cast<Clipper*>(lpDDClipper);
    if (lpDDClipper && !attached) return DDERR_INVALIDPARAMS;
    // Referenced before the old one is released, so that setting the same clipper again cannot
    // destroy it in between.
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
    if (attached && pixels.format() != PixelFormat::Indexed8) return DDERR_INVALIDPIXELFORMAT;
    if (attached) attached->AddRef();
    // The old palette hears that it leaves the primary while the surface still holds it, the new
    // one that it arrives once it is in place.
    if (palette && visible()) palette->setOnPrimary(false);
    if (palette) palette->Release();
    palette = attached;
    if (palette && visible()) palette->setOnPrimary(true);
    // No pixel was written, but the same indices may now mean other colours, so the whole picture
    // is shown again.
    showIfVisible(pixels.whole());
    return DD_OK;
  });
}

HRESULT Surface::GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) {
  return intercept(DirectDrawCall::GetPalette, this, [&] {
    if (!lplpDDPalette) return DDERR_INVALIDPARAMS;
    *lplpDDPalette = nullptr;
    // On this failure the program's pointer is already null, whereas GetClipper leaves it
    // untouched.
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
  *lpDDPixelFormat = describeFormat(pixels.format());
  return DD_OK;
}

HRESULT Surface::GetDDInterface(LPVOID* lplpDD) {
  if (!lplpDD) return DDERR_INVALIDPARAMS;
  if (!origin.creator) return DDERR_INVALIDOBJECT;
  origin.creator->AddRef();
  *lplpDD = origin.creator;
  return DD_OK;
}

// Blits finish before they return: there is never one to wait for.
HRESULT Surface::GetBltStatus(DWORD) { return DD_OK; }
HRESULT Surface::GetFlipStatus(DWORD) { return DD_OK; }

// System memory needs no paging locks.
HRESULT Surface::PageLock(DWORD) { return DD_OK; }
HRESULT Surface::PageUnlock(DWORD) { return DD_OK; }

HRESULT Surface::Initialize(LPDIRECTDRAW, LPDDSURFACEDESC2) { return DDERR_ALREADYINITIALIZED; }

// Puts the program's own memory under an existing surface. Every check comes before the change,
// and fields that are not given keep the surface's present values.
HRESULT Surface::setSurfaceDesc(const DDSURFACEDESC2* description, DWORD flags) {
  if (!description || description->dwSize != sizeof(DDSURFACEDESC2) || flags) return DDERR_INVALIDPARAMS;
  DWORD given = description->dwFlags;
  if (given & DDSD_CAPS) return DDERR_INVALIDCAPS;
  const DWORD changeable = DDSD_LPSURFACE | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
  // The memory pointer is the one field that must be given.
  if ((given & ~changeable) || !(given & DDSD_LPSURFACE)) return DDERR_INVALIDPARAMS;
  // A width or a height alone keeps the pitch; a pitch goes with a width, and both sizes with one.
  if ((given & DDSD_PITCH) && !(given & DDSD_WIDTH)) return DDERR_INVALIDPARAMS;
  if ((given & DDSD_WIDTH) && (given & DDSD_HEIGHT) && !(given & DDSD_PITCH)) return DDERR_INVALIDPARAMS;
  // Only a single surface that is no primary and was not placed by the platform can take other
  // memory.
  if (visible() || !chainFront().backBuffers.empty() || placedByPlatform) return DDERR_INVALIDSURFACETYPE;
  if (locked || dc) return DDERR_SURFACEBUSY;
  // Starts as the present format and is replaced only when a description of one is given.
  PixelFormat format = pixels.format();
  if ((given & DDSD_PIXELFORMAT) && !formatFromDescription(description->ddpfPixelFormat, format)) {
    return DDERR_INVALIDPIXELFORMAT;
  }
  DWORD width = (given & DDSD_WIDTH) ? description->dwWidth : static_cast<DWORD>(pixels.width());
  DWORD height = (given & DDSD_HEIGHT) ? description->dwHeight : static_cast<DWORD>(pixels.height());
  LONG pitch = (given & DDSD_PITCH) ? description->lPitch : pixels.pitch();
  if (!width || !height) return DDERR_INVALIDPARAMS;
  SurfaceMemory lent;
  // Borrowed into a local first, so that a refusal leaves the surface with the memory it had.
  HRESULT result = borrowClientMemory(width, height, format, description->lpSurface, pitch, lent);
  if (SUCCEEDED(result)) pixels.replace(std::move(lent));
  return result;
}

HRESULT Surface::SetSurfaceDesc(LPDDSURFACEDESC2 lpDDsd2, DWORD dwFlags) { return setSurfaceDesc(lpDDsd2, dwFlags); }

HRESULT Surface::SetPrivateData(REFGUID guidTag, LPVOID lpData, DWORD cbSize, DWORD dwFlags) {
  // Storing the data may allocate, and an exception must not leave through a COM method.
  return withoutThrowing([&] { return privateData.set(guidTag, lpData, cbSize, dwFlags); });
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

// Calls lose() on back buffers as well as fronts, since each surface enters the list itself;
// unlike loseDisplaySurfaces it spares no owner.
void loseAllSurfaces() {
  for (Surface* surface : liveSurfaces()) surface->lose();
}

}  // namespace platform::directdraw
