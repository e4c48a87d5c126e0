// IDirectDrawSurface, IDirectDrawSurface2, IDirectDrawSurface3 and IDirectDrawSurface4: thin
// views of the one Surface. Each forwards to it, widening the description and caps of its
// version on the way in and narrowing them on the way out, and answers surfaces as views of
// its own version.
#pragma once

#include <type_traits>

#include "interface_view.h"
#include "surface.h"
#include "surface_descriptions.h"

namespace platform::directdraw {

// What a version's methods take: its surface interface, description, caps, enumeration
// callback and Unlock's argument (the locked memory's address before version 4, a rectangle after).
template <class SurfaceInterface, class Description, class Caps, class Callback, class UnlockArgument>
struct SurfaceVersion {
  using Interface = SurfaceInterface;
  using Desc = Description;
  using CapsRecord = Caps;
  using EnumCallback = Callback;
  using Unlocking = UnlockArgument;
};

using SurfaceVersion1 = SurfaceVersion<IDirectDrawSurface, DDSURFACEDESC, DDSCAPS, LPDDENUMSURFACESCALLBACK, LPVOID>;
using SurfaceVersion2 = SurfaceVersion<IDirectDrawSurface2, DDSURFACEDESC, DDSCAPS, LPDDENUMSURFACESCALLBACK, LPVOID>;
using SurfaceVersion3 = SurfaceVersion<IDirectDrawSurface3, DDSURFACEDESC, DDSCAPS, LPDDENUMSURFACESCALLBACK, LPVOID>;
using SurfaceVersion4 =
    SurfaceVersion<IDirectDrawSurface4, DDSURFACEDESC2, DDSCAPS2, LPDDENUMSURFACESCALLBACK2, LPRECT>;

// The Surface behind an interface of any version; null stays null.
Surface* surfaceBehind(IDirectDrawSurface7* surface);
// Serves versions 1 to 4, with its body in surface_views.cpp. A version 7 pointer picks the plain
// overload above, since that interface is the Surface itself and not a view.
template <class Interface>
Surface* surfaceBehind(Interface* surface);

// A surface the implementation answers (with a reference) as the interface of `Interface`'s
// version, with that reference moved to it.
template <class Interface>
Interface* answeredAs(IDirectDrawSurface7* surface) {
  // A call that found nothing leaves null, which is answered as null.
  if (!surface) return nullptr;
  Interface* view = static_cast<Surface*>(surface)->as<Interface>();
  // The new reference is taken before the old one goes, so the surface has a holder throughout,
  // even when the version 7 reference was its last.
  view->AddRef();
  surface->Release();
  return view;
}

// One template serves four interfaces of different length. A method that an interface lacks, such
// as PageLock in version 1, is there a plain member outside its virtual table, which is why no
// method here can be marked `override`. A signature that drifts from the interface's therefore
// shows up as a class that is still abstract, not as an error at the method.
template <class Version>
class SurfaceView final : public InterfaceView<typename Version::Interface, Surface> {
  using Base = InterfaceView<typename Version::Interface, Surface>;
  using Self = typename Version::Interface;
  using Desc = typename Version::Desc;
  using Caps = typename Version::CapsRecord;
  using Base::object;

 public:
  explicit SurfaceView(Surface& surface) : Base(surface) {}

  // Surface arguments are unwrapped by behind() before they are handed on; a null one arrives at
  // the Surface as null, and the Surface answers for it.
  HRESULT STDMETHODCALLTYPE AddAttachedSurface(Self* attached) { return object.AddAttachedSurface(behind(attached)); }
  HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) { return object.AddOverlayDirtyRect(rect); }
  HRESULT STDMETHODCALLTYPE Blt(LPRECT destination, Self* source, LPRECT sourceRect, DWORD flags, LPDDBLTFX effects) {
    return object.Blt(destination, behind(source), sourceRect, flags, effects);
  }
  HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) {
    return object.BltBatch(batch, count, flags);
  }
  HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, Self* source, LPRECT sourceRect, DWORD transfer) {
    return object.BltFast(x, y, behind(source), sourceRect, transfer);
  }
  HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags, Self* attached) {
    return object.DeleteAttachedSurface(flags, behind(attached));
  }
  HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context, typename Version::EnumCallback callback) {
    // Checked here because the Surface is handed `relayed`, which is never null, and could not
    // notice that the program's callback is missing.
    if (!callback) return DDERR_INVALIDPARAMS;
    // The relay lives on this stack frame, so the enumeration must make all its calls before it
    // returns.
    Relay relay{callback, context};
    return object.EnumAttachedSurfaces(&relay, relayed);
  }
  HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context, typename Version::EnumCallback callback) {
    Relay relay{callback, context};
    // A missing callback is passed on as null, so that the Surface decides the answer, unlike in
    // EnumAttachedSurfaces.
    return object.EnumOverlayZOrders(flags, &relay, callback ? relayed : nullptr);
  }
  HRESULT STDMETHODCALLTYPE Flip(Self* target, DWORD flags) { return object.Flip(behind(target), flags); }
  HRESULT STDMETHODCALLTYPE GetAttachedSurface(Caps* caps, Self** attached) {
    // Both pointers are used below whatever the Surface answers, so they are checked first.
    if (!caps || !attached) return DDERR_INVALIDPARAMS;
    DDSCAPS2 wide = widened(*caps);
    // Starts null so that a lookup that fails without touching it gives the caller null and not a
    // stray pointer.
    IDirectDrawSurface7* found = nullptr;
    HRESULT result = object.GetAttachedSurface(&wide, &found);
    *attached = answeredAs<Self>(found);
    return result;
  }
  HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) { return object.GetBltStatus(flags); }
  HRESULT STDMETHODCALLTYPE GetCaps(Caps* caps) {
    if (!caps) return DDERR_INVALIDPARAMS;
    // Narrowed back whatever the result: if the Surface fails without filling it, the caller reads
    // zeros.
    DDSCAPS2 wide = {};
    HRESULT result = object.GetCaps(&wide);
    narrowInto(wide, *caps);
    return result;
  }
  // The getters from here to GetPixelFormat use types that are the same in every version, so their
  // pointers go through as they are, null included.
  HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) { return object.GetClipper(clipper); }
  HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) { return object.GetColorKey(flags, key); }
  HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) { return object.GetDC(dc); }
  HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) { return object.GetFlipStatus(flags); }
  HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) { return object.GetOverlayPosition(x, y); }
  HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) { return object.GetPalette(palette); }
  HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) { return object.GetPixelFormat(format); }
  // Only the version's own description is filled.
  HRESULT STDMETHODCALLTYPE GetSurfaceDesc(Desc* description) {
    // The size must match exactly, because a whole record of this version is read and written: in
    // a 32-bit build 108 bytes before version 4 and 124 in it.
    if (!description || description->dwSize != sizeof(Desc)) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 wide = widened(*description);
    HRESULT result = object.GetSurfaceDesc(&wide);
    // After a failure the program's description keeps what it held.
    if (SUCCEEDED(result)) narrowInto(wide, *description);
    return result;
  }
  HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW, Desc*) { return DDERR_ALREADYINITIALIZED; }
  HRESULT STDMETHODCALLTYPE IsLost() { return object.IsLost(); }
  // Either description size is taken, as the platform takes it in every version.
  HRESULT STDMETHODCALLTYPE Lock(LPRECT area, Desc* description, DWORD flags, HANDLE event) {
    // The cast converts nothing: the Surface gets the program's own record and has only its dwSize
    // to tell the two layouts apart. A field past the shorter layout may be touched only after
    // that size is known.
    return object.Lock(area, reinterpret_cast<LPDDSURFACEDESC2>(description), flags, event);
  }
  HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) { return object.ReleaseDC(dc); }
  HRESULT STDMETHODCALLTYPE Restore() { return object.Restore(); }
  HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) { return object.SetClipper(clipper); }
  HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) { return object.SetColorKey(flags, key); }
  HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) { return object.SetOverlayPosition(x, y); }
  HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) { return object.SetPalette(palette); }
  // Before version 4 the argument is the locked memory's address: the whole lock ends.
  HRESULT STDMETHODCALLTYPE Unlock(typename Version::Unlocking area) { return object.Unlock(unlockedArea(area)); }
  HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sourceRect, Self* destination, LPRECT destinationRect, DWORD flags,
                                          LPDDOVERLAYFX effects) {
    return object.UpdateOverlay(sourceRect, behind(destination), destinationRect, flags, effects);
  }
  HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) { return object.UpdateOverlayDisplay(flags); }
  HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags, Self* reference) {
    return object.UpdateOverlayZOrder(flags, behind(reference));
  }
  // Version 2 on.
  HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* directDraw) { return object.GetDDInterface(directDraw); }
  HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) { return object.PageLock(flags); }
  HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) { return object.PageUnlock(flags); }
  // Version 3 on.
  HRESULT STDMETHODCALLTYPE SetSurfaceDesc(Desc* description, DWORD flags) {
    // Same exact size rule as GetSurfaceDesc. The description is input only, so nothing is
    // narrowed back.
    if (!description || description->dwSize != sizeof(Desc)) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 wide = widened(*description);
    return object.SetSurfaceDesc(&wide, flags);
  }
  // Version 4.
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID tag, LPVOID data, DWORD size, DWORD flags) {
    // The data belongs to the one Surface and not to the view: what is set here is found under the
    // same tag through its other interfaces too.
    return object.SetPrivateData(tag, data, size, flags);
  }
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID tag, LPVOID buffer, LPDWORD size) {
    return object.GetPrivateData(tag, buffer, size);
  }
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID tag) { return object.FreePrivateData(tag); }
  HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD value) { return object.GetUniquenessValue(value); }
  HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() { return object.ChangeUniquenessValue(); }

 private:
  // An enumeration carries a single context pointer, so the program's callback and its context
  // travel together behind it.
  struct Relay {
    typename Version::EnumCallback callback;
    LPVOID context;
  };

  static IDirectDrawSurface7* behind(Self* surface) { return surfaceBehind(surface); }
  // Overload resolution on the version's Unlocking type picks between these two: version 4's
  // rectangle passes through, while an address from versions 1 to 3 becomes null, which stands for
  // the whole surface.
  static LPRECT unlockedArea(LPRECT area) { return area; }
  static LPRECT unlockedArea(LPVOID) { return nullptr; }

  // The implementation's enumeration, handed on as surfaces and descriptions of this version.
  // The callback of versions 2 and 3 is declared with the first version's surface, but it is
  // given its caller's.
  static HRESULT WINAPI relayed(LPDIRECTDRAWSURFACE7 surface, LPDDSURFACEDESC2 wide, LPVOID context) {
    // Both enumerating methods pass their Relay as the context, so the cast gives back what they
    // built.
    auto* relay = static_cast<Relay*>(context);
    Desc description = {};
    // The callback sees a copy made for this one call; what it writes there does not reach `wide`.
    narrowInto(*wide, description);
    using Declared = std::conditional_t<std::is_same_v<Desc, DDSURFACEDESC>, LPDIRECTDRAWSURFACE, LPDIRECTDRAWSURFACE4>;
    // The reference that came with `surface` moves to the view, so the program's callback owns it
    // and must release it. The cast changes the declared type only, not the address: a version 3
    // caller gets its version 3 view. The callback's result goes back unchanged, so the program
    // can still end the enumeration.
    return relay->callback(reinterpret_cast<Declared>(answeredAs<Self>(surface)), &description, relay->context);
  }
};

}  // namespace platform::directdraw
