// IDirectDraw, IDirectDraw2 and IDirectDraw4: thin views of the one SoftwareDirectDraw. Each
// forwards to it, taking the description of its version (of its own size only, except where
// the platform takes either) and answering surfaces of its version. Surfaces made through IDirectDraw and IDirectDraw2 hold no
// reference on the object; those made through IDirectDraw4 hold one on that interface.
#pragma once

#include "direct_draw.h"
#include "interface_view.h"
#include "surface_views.h"

namespace platform::directdraw {

// What differs between the older interfaces, as types and one number that DirectDrawView reads
// while compiling; it holds no data, so no object of it is needed.
template <class DirectDrawInterface, int number, class SurfaceInterface, class Description, class Caps,
          class ModesCallback, class SurfacesCallback>
struct DirectDrawVersion {
  using Interface = DirectDrawInterface;
  static constexpr int version = number;
  using Surfaces = SurfaceInterface;
  using Desc = Description;
  using CapsRecord = Caps;
  using EnumModes = ModesCallback;
  using EnumSurfaces = SurfacesCallback;
};

using DirectDrawVersion1 = DirectDrawVersion<IDirectDraw, 1, IDirectDrawSurface, DDSURFACEDESC, DDSCAPS,
                                             LPDDENUMMODESCALLBACK, LPDDENUMSURFACESCALLBACK>;
using DirectDrawVersion2 = DirectDrawVersion<IDirectDraw2, 2, IDirectDrawSurface, DDSURFACEDESC, DDSCAPS,
                                             LPDDENUMMODESCALLBACK, LPDDENUMSURFACESCALLBACK>;
using DirectDrawVersion4 = DirectDrawVersion<IDirectDraw4, 4, IDirectDrawSurface4, DDSURFACEDESC2, DDSCAPS2,
                                             LPDDENUMMODESCALLBACK2, LPDDENUMSURFACESCALLBACK2>;

// One body serves the three interfaces, so its methods carry no `override`: a method whose
// signature the version's interface declares overrides it, and the others are plain members
// outside its table. SetDisplayMode with three parameters thus implements IDirectDraw, and the one
// with five implements IDirectDraw2 and IDirectDraw4. A changed signature would stop overriding
// without a message at the method itself.
template <class Version>
class DirectDrawView final : public InterfaceView<typename Version::Interface, SoftwareDirectDraw> {
  using Base = InterfaceView<typename Version::Interface, SoftwareDirectDraw>;
  using Surfaces = typename Version::Surfaces;
  using Desc = typename Version::Desc;
  using Base::object;

 public:
  explicit DirectDrawView(SoftwareDirectDraw& directDraw) : Base(directDraw) {}

  HRESULT STDMETHODCALLTYPE Compact() { return object.Compact(); }
  HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) {
    return object.CreateClipper(flags, clipper, outer);
  }
  HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY colors, LPDIRECTDRAWPALETTE* palette,
                                          IUnknown* outer) {
    return object.CreatePalette(flags, colors, palette, outer);
  }
  HRESULT STDMETHODCALLTYPE CreateSurface(Desc* description, Surfaces** surface, IUnknown* outer) {
    // Checked before widened reads the record, whose length the caller states in dwSize. A null
    // description passes this test and is left to the object.
    if (description && description->dwSize != sizeof(Desc)) return DDERR_INVALIDPARAMS;
    // The empty record just fills the variable when there is no description; the object is then
    // passed null, not this record.
    DDSURFACEDESC2 wide = description ? widened(*description) : DDSURFACEDESC2{};
    IDirectDrawSurface7* made = nullptr;
    // Tells the object which view and version asked, so that the new surface can keep the
    // reference rule of its version.
    SurfaceOrigin origin{&object, this, Version::version};
    HRESULT result = object.createSurfaceAs(origin, description ? &wide : nullptr, surface ? &made : nullptr, outer);
    // When nothing was made the caller's pointer keeps its value; DuplicateSurface and
    // GetGDISurface write theirs whatever the result.
    if (surface && made) *surface = answeredAs<Surfaces>(made);
    return result;
  }
  HRESULT STDMETHODCALLTYPE DuplicateSurface(Surfaces* surface, Surfaces** duplicate) {
    IDirectDrawSurface7* made = nullptr;
    HRESULT result = object.DuplicateSurface(surfaceBehind(surface), duplicate ? &made : nullptr);
    if (duplicate) *duplicate = answeredAs<Surfaces>(made);
    return result;
  }
  HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, Desc* wanted, LPVOID context,
                                             typename Version::EnumModes callback) {
    if (wanted && wanted->dwSize != sizeof(Desc)) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 wide = wanted ? widened(*wanted) : DDSURFACEDESC2{};
    // The relay lives in this stack frame, so it serves callbacks made before the call returns,
    // which is how DirectDraw enumerates.
    ModesRelay relay{callback, context};
    // A null callback is passed on as null. With relayedMode in its place the object would see a
    // valid callback, and the relay would then call through null.
    return object.EnumDisplayModes(flags, wanted ? &wide : nullptr, &relay, callback ? relayedMode : nullptr);
  }
  HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, Desc* wanted, LPVOID context,
                                         typename Version::EnumSurfaces callback) {
    if (wanted && wanted->dwSize != sizeof(Desc)) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 wide = wanted ? widened(*wanted) : DDSURFACEDESC2{};
    SurfacesRelay relay{callback, context};
    return object.EnumSurfaces(flags, wanted ? &wide : nullptr, &relay, callback ? relayedSurface : nullptr);
  }
  HRESULT STDMETHODCALLTYPE FlipToGDISurface() { return object.FlipToGDISurface(); }
  HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driver, LPDDCAPS emulation) { return object.GetCaps(driver, emulation); }
  HRESULT STDMETHODCALLTYPE GetDisplayMode(Desc* description) {
    // No size check and no widening, as this call takes either record. The two agree in layout up
    // to the caps near their end, and dwSize, first in both, tells them apart.
    return object.GetDisplayMode(reinterpret_cast<LPDDSURFACEDESC2>(description));
  }
  HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) { return object.GetFourCCCodes(count, codes); }
  HRESULT STDMETHODCALLTYPE GetGDISurface(Surfaces** surface) {
    // Refused here because the object is handed the address of `found`, which is never null, so it
    // could not notice.
    if (!surface) return DDERR_INVALIDPARAMS;
    IDirectDrawSurface7* found = nullptr;
    HRESULT result = object.GetGDISurface(&found);
    *surface = answeredAs<Surfaces>(found);
    return result;
  }
  HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) { return object.GetMonitorFrequency(frequency); }
  HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) { return object.GetScanLine(line); }
  HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL inBlank) { return object.GetVerticalBlankStatus(inBlank); }
  HRESULT STDMETHODCALLTYPE Initialize(GUID* device) { return object.Initialize(device); }
  HRESULT STDMETHODCALLTYPE RestoreDisplayMode() { return object.RestoreDisplayMode(); }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) {
    return object.SetCooperativeLevel(window, flags);
  }
  // The first version has no refresh rate or flags.
  HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
    return object.SetDisplayMode(width, height, bitsPerPixel, 0, 0);
  }
  HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD rate, DWORD flags) {
    return object.SetDisplayMode(width, height, bitsPerPixel, rate, flags);
  }
  HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) {
    return object.WaitForVerticalBlank(flags, event);
  }
  // Version 2 on.
  HRESULT STDMETHODCALLTYPE GetAvailableVidMem(typename Version::CapsRecord* caps, LPDWORD total, LPDWORD free) {
    // A null record is refused here, not passed on as in CreateSurface, since the next line
    // dereferences it.
    if (!caps) return DDERR_INVALIDPARAMS;
    DDSCAPS2 wide = widened(*caps);
    return object.GetAvailableVidMem(&wide, total, free);
  }
  // Version 4.
  HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC dc, Surfaces** surface) {
    IDirectDrawSurface7* found = nullptr;
    HRESULT result = object.GetSurfaceFromDC(dc, surface ? &found : nullptr);
    if (surface) *surface = answeredAs<Surfaces>(found);
    return result;
  }
  HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() { return object.RestoreAllSurfaces(); }
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() { return object.TestCooperativeLevel(); }
  HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER, DWORD) { return DDERR_UNSUPPORTED; }

 private:
  // Travels through the object's enumeration as its context, since the object calls back with
  // version 7 types and not with this version's.
  struct ModesRelay {
    typename Version::EnumModes callback;
    LPVOID context;
  };
  struct SurfacesRelay {
    typename Version::EnumSurfaces callback;
    LPVOID context;
  };

  // Called by the object with its own wide record. The program's answer is returned unchanged, so
  // a DDENUMRET_CANCEL reaches the object as the program gave it.
  static HRESULT WINAPI relayedMode(LPDDSURFACEDESC2 wide, LPVOID context) {
    auto* relay = static_cast<ModesRelay*>(context);
    Desc description = {};
    narrowInto(*wide, description);
    return relay->callback(&description, relay->context);
  }
  static HRESULT WINAPI relayedSurface(LPDIRECTDRAWSURFACE7 surface, LPDDSURFACEDESC2 wide, LPVOID context) {
    auto* relay = static_cast<SurfacesRelay*>(context);
    // This record lives for one callback; a program that wants to keep it must copy it.
    Desc description = {};
    narrowInto(*wide, description);
    return relay->callback(answeredAs<Surfaces>(surface), &description, relay->context);
  }
};

}  // namespace platform::directdraw
