// A DirectDraw object that passes every call to a real one; tests derive from it to watch or
// answer single calls. It holds no reference of its own.
#pragma once

#include "win32.h"

// Implements the whole IDirectDraw7 interface, so that a derived fake need only override the calls
// it cares about. Arguments and results pass through unchanged, and the wrapper keeps no state
// besides the pointer.
class DelegatingDirectDraw : public IDirectDraw7 {
 public:
  explicit DelegatingDirectDraw(IDirectDraw7* inner) : inner(inner) {}
  // The COM interface declares no virtual destructor. Release does not run this one: the wrapper
  // lives as long as its C++ owner keeps it, whatever the reference count says.
  virtual ~DelegatingDirectDraw() = default;

  // The real object answers, so the pointer handed out is not this wrapper, and calls made through
  // it bypass the overrides of a derived class.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    return inner->QueryInterface(iid, object);
  }
  // Keeps the real object alive, not the wrapper.
  ULONG STDMETHODCALLTYPE AddRef() override { return inner->AddRef(); }
  // Once the last reference is given back, `inner` dangles while the wrapper still exists, so
  // nothing more may be called through it.
  ULONG STDMETHODCALLTYPE Release() override { return inner->Release(); }

  HRESULT STDMETHODCALLTYPE Compact() override { return inner->Compact(); }
  HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) override {
    return inner->CreateClipper(flags, clipper, outer);
  }
  HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                          IUnknown* outer) override {
    return inner->CreatePalette(flags, entries, palette, outer);
  }
  // The surface comes back unwrapped. A test that wants its own fake surface from here has to
  // override this and wrap the result itself.
  HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                                          IUnknown* outer) override {
    return inner->CreateSurface(description, surface, outer);
  }
  // `surface` is handed on as it is. A wrapper passed here is not replaced by the surface it
  // wraps.
  HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7 surface, LPDIRECTDRAWSURFACE7* duplicate) override {
    return inner->DuplicateSurface(surface, duplicate);
  }
  // The callback goes to the real object with the caller's context, so it is called from there and
  // not through this class.
  HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                                             LPDDENUMMODESCALLBACK2 callback) override {
    return inner->EnumDisplayModes(flags, description, context, callback);
  }
  HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                                         LPDDENUMSURFACESCALLBACK7 callback) override {
    return inner->EnumSurfaces(flags, description, context, callback);
  }
  HRESULT STDMETHODCALLTYPE FlipToGDISurface() override { return inner->FlipToGDISurface(); }
  HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) override {
    return inner->GetCaps(driverCaps, emulationCaps);
  }
  HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 description) override {
    return inner->GetDisplayMode(description);
  }
  HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) override {
    return inner->GetFourCCCodes(count, codes);
  }
  HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE7* surface) override {
    return inner->GetGDISurface(surface);
  }
  HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) override {
    return inner->GetMonitorFrequency(frequency);
  }
  HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) override { return inner->GetScanLine(line); }
  HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL inBlank) override {
    return inner->GetVerticalBlankStatus(inBlank);
  }
  HRESULT STDMETHODCALLTYPE Initialize(GUID* device) override { return inner->Initialize(device); }
  HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override { return inner->RestoreDisplayMode(); }
  // A derived override must call this by its qualified name, as LoggingDirectDraw does; an
  // unqualified call would dispatch back to the override and recurse.
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override {
    return inner->SetCooperativeLevel(window, flags);
  }
  HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD refreshRate,
                                           DWORD flags) override {
    return inner->SetDisplayMode(width, height, bitsPerPixel, refreshRate, flags);
  }
  HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) override {
    return inner->WaitForVerticalBlank(flags, event);
  }
  HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 caps, LPDWORD total, LPDWORD free) override {
    return inner->GetAvailableVidMem(caps, total, free);
  }
  HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC dc, LPDIRECTDRAWSURFACE7* surface) override {
    return inner->GetSurfaceFromDC(dc, surface);
  }
  // The real object restores the surfaces it knows, so the Restore override of a fake surface is
  // not reached from here.
  HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() override { return inner->RestoreAllSurfaces(); }
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override { return inner->TestCooperativeLevel(); }
  HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 identifier, DWORD flags) override {
    return inner->GetDeviceIdentifier(identifier, flags);
  }
  HRESULT STDMETHODCALLTYPE StartModeTest(LPSIZE modes, DWORD count, DWORD flags) override {
    return inner->StartModeTest(modes, count, flags);
  }
  HRESULT STDMETHODCALLTYPE EvaluateMode(DWORD flags, DWORD* secondsUntilTimeout) override {
    return inner->EvaluateMode(flags, secondsUntilTimeout);
  }

 protected:
  // Not owned. It must be set before the first call and stay alive for the last one; derived
  // classes may use it directly to skip their own overrides.
  IDirectDraw7* inner;
};
