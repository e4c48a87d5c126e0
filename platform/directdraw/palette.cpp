/*
 * Keeps 256 colours and copies ranges of them in and out. GetEntries and SetEntries both run their
 * work through intercept, and both let entriesFit refuse a bad range before an entry moves. The
 * palette holds its owner from construction to destruction.
 */
#include "palette.h"

#include <algorithm>

#include "surface.h"

namespace platform::directdraw {

static_assert(sizeof(PALETTEENTRY) == sizeof(PaletteColor), "a palette lends its entries as PaletteColor");

namespace {

bool entriesFit(DWORD first, DWORD count, LPPALETTEENTRY entries) {
  // Subtracting keeps a huge count from wrapping round as first + count could: first 250 allows up
  // to 6 entries, and first 256 allows a count of 0.
  return entries && first <= 256 && count <= 256 - first;
}

}  // namespace

Palette::Palette(IDirectDraw7* owner, DWORD caps, const PALETTEENTRY* initial)
    : ComObject(ObjectKind::Palette, IID_IDirectDrawPalette), owner(owner), caps(caps) {
  // Reads 256 entries whatever the caps, so `initial` must point to that many.
  std::copy(initial, initial + 256, entries);
  // Without DDPCAPS_ALLOW256 the system keeps the first and last entries black and white.
  if (!(caps & DDPCAPS_ALLOW256)) {
    entries[0] = {0, 0, 0, 0};
    entries[255] = {255, 255, 255, 0};
  }
  owner->AddRef();
}

// A program that released the surface's reference too leaves the surface without a palette.
Palette::~Palette() {
  Surface::forget(this);
  owner->Release();
}

HRESULT Palette::GetCaps(LPDWORD lpdwCaps) {
  if (!lpdwCaps) return DDERR_INVALIDPARAMS;
  *lpdwCaps = caps | (onPrimary ? DDPCAPS_PRIMARYSURFACE : 0);
  return DD_OK;
}

HRESULT Palette::GetEntries(DWORD, DWORD dwBase, DWORD dwNumEntries, LPPALETTEENTRY lpEntries) {
  return intercept(DirectDrawCall::GetEntries, this, [&] {
    if (!entriesFit(dwBase, dwNumEntries, lpEntries)) return DDERR_INVALIDPARAMS;
    std::copy(entries + dwBase, entries + dwBase + dwNumEntries, lpEntries);
    return DD_OK;
  });
}

// The constructor has already filled the entries, so there is nothing left to initialise.
HRESULT Palette::Initialize(LPDIRECTDRAW, DWORD, LPPALETTEENTRY) { return DDERR_ALREADYINITIALIZED; }

HRESULT Palette::SetEntries(DWORD, DWORD dwStartingEntry, DWORD dwCount, LPPALETTEENTRY lpEntries) {
  return intercept(DirectDrawCall::SetEntries, this, [&] {
    if (!entriesFit(dwStartingEntry, dwCount, lpEntries)) return DDERR_INVALIDPARAMS;
    std::copy(lpEntries, lpEntries + dwCount, entries + dwStartingEntry);
    return DD_OK;
  });
}

}  // namespace platform::directdraw
