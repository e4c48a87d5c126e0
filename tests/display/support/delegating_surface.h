// A surface that passes every call to a real one. Tests derive from it to answer one call
// their own way (a lost surface, a pending flip, a pixel format) or to note when it is made.
// It holds no reference of its own: AddRef and Release go to the real surface.
#pragma once

#include "win32.h"

// Implements the whole IDirectDrawSurface7 interface, so that a derived fake need only override
// the calls under test. Each call is forwarded on its own: changing one answer leaves the related
// ones as the real surface gives them.
class DelegatingSurface : public IDirectDrawSurface7 {
 public:
  explicit DelegatingSurface(IDirectDrawSurface7* inner) : inner(inner) {}
  // Not reached through Release, which leaves the wrapper in place; whoever created the fake
  // destroys it.
  virtual ~DelegatingSurface() = default;

  // A pointer obtained here belongs to the real surface, so calls made through it are neither
  // logged nor altered by a derived class.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return inner->QueryInterface(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return inner->AddRef(); }
  // The count returned is the real surface's. After the last reference is given back `inner` must
  // not be used again, although the wrapper is still there.
  ULONG STDMETHODCALLTYPE Release() override { return inner->Release(); }

  // The argument is not unwrapped: the real surface receives exactly the pointer the caller gave.
  HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 surface) override {
    return inner->AddAttachedSurface(surface);
  }
  HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) override { return inner->AddOverlayDirtyRect(rect); }
  // `source` is passed on as given. When the source is itself a fake, the real surface is handed
  // the wrapper and not the surface behind it.
  HRESULT STDMETHODCALLTYPE Blt(LPRECT destination, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags,
                                LPDDBLTFX effects) override {
    return inner->Blt(destination, source, sourceRect, flags, effects);
  }
  HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) override {
    return inner->BltBatch(batch, count, flags);
  }
  HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect,
                                    DWORD flags) override {
    return inner->BltFast(x, y, source, sourceRect, flags);
  }
  HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags, LPDIRECTDRAWSURFACE7 surface) override {
    return inner->DeleteAttachedSurface(flags, surface);
  }
  // The callback is given the surfaces the real one enumerates, not wrappers around them.
  HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK7 callback) override {
    return inner->EnumAttachedSurfaces(context, callback);
  }
  HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                               LPDDENUMSURFACESCALLBACK7 callback) override {
    return inner->EnumOverlayZOrders(flags, context, callback);
  }
  // Separate from GetFlipStatus: a fake that reports a pending flip there does not make this call
  // wait or fail, and the reverse holds too.
  HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags) override {
    return inner->Flip(target, flags);
  }
  // What comes back is the real attached surface. The reference that comes with it is given back
  // on that surface, not on this wrapper.
  HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE7* surface) override {
    return inner->GetAttachedSurface(caps, surface);
  }
  HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) override { return inner->GetBltStatus(flags); }
  HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 caps) override { return inner->GetCaps(caps); }
  HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) override { return inner->GetClipper(clipper); }
  HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) override {
    return inner->GetColorKey(flags, key);
  }
  // Paired with ReleaseDC. Both reach the same real surface, so a fake that answers one of them
  // itself has to answer the other to match.
  HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) override { return inner->GetDC(dc); }
  HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) override { return inner->GetFlipStatus(flags); }
  HRESULT STDMETHODCALLTYPE GetOverlayPosition(LONG* x, LONG* y) override { return inner->GetOverlayPosition(x, y); }
  HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) override { return inner->GetPalette(palette); }
  // The format is also part of what GetSurfaceDesc and Lock report. A fake that changes it here
  // alone leaves those two with the real format.
  HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) override { return inner->GetPixelFormat(format); }
  HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 description) override {
    return inner->GetSurfaceDesc(description);
  }
  HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC2 description) override {
    return inner->Initialize(directDraw, description);
  }
  // An override changes only what callers of this method see. The real Blt, Lock and Flip go on
  // judging by the true state of the surface.
  HRESULT STDMETHODCALLTYPE IsLost() override { return inner->IsLost(); }
  // Paired with Unlock. The pointer and pitch filled in are the real surface's, so writes through
  // them change its pixels directly.
  HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override {
    return inner->Lock(rect, description, flags, event);
  }
  HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) override { return inner->ReleaseDC(dc); }
  // An override that still wants the real surface restored must call this by its qualified name,
  // as LoggingSurface does.
  HRESULT STDMETHODCALLTYPE Restore() override { return inner->Restore(); }
  HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) override { return inner->SetClipper(clipper); }
  HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) override {
    return inner->SetColorKey(flags, key);
  }
  HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) override { return inner->SetOverlayPosition(x, y); }
  HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) override { return inner->SetPalette(palette); }
  HRESULT STDMETHODCALLTYPE Unlock(LPRECT rect) override { return inner->Unlock(rect); }
  HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sourceRect, LPDIRECTDRAWSURFACE7 destination, LPRECT destinationRect,
                                          DWORD flags, LPDDOVERLAYFX effects) override {
    return inner->UpdateOverlay(sourceRect, destination, destinationRect, flags, effects);
  }
  HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) override { return inner->UpdateOverlayDisplay(flags); }
  HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags, LPDIRECTDRAWSURFACE7 reference) override {
    return inner->UpdateOverlayZOrder(flags, reference);
  }
  // Gives the real DirectDraw object, not a DelegatingDirectDraw that a test may have put around
  // it.
  HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* directDraw) override { return inner->GetDDInterface(directDraw); }
  HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) override { return inner->PageLock(flags); }
  HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) override { return inner->PageUnlock(flags); }
  HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 description, DWORD flags) override {
    return inner->SetSurfaceDesc(description, flags);
  }
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID tag, LPVOID data, DWORD size, DWORD flags) override {
    return inner->SetPrivateData(tag, data, size, flags);
  }
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID tag, LPVOID buffer, LPDWORD size) override {
    return inner->GetPrivateData(tag, buffer, size);
  }
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID tag) override { return inner->FreePrivateData(tag); }
  HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD value) override { return inner->GetUniquenessValue(value); }
  HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() override { return inner->ChangeUniquenessValue(); }
  HRESULT STDMETHODCALLTYPE SetPriority(DWORD priority) override { return inner->SetPriority(priority); }
  HRESULT STDMETHODCALLTYPE GetPriority(LPDWORD priority) override { return inner->GetPriority(priority); }
  HRESULT STDMETHODCALLTYPE SetLOD(DWORD level) override { return inner->SetLOD(level); }
  HRESULT STDMETHODCALLTYPE GetLOD(LPDWORD level) override { return inner->GetLOD(level); }

 protected:
  // Not owned, and not checked for null: it must be set and alive whenever a forwarded method is
  // called.
  IDirectDrawSurface7* inner;
};
