// IDirectDraw7 of the software adapter: cooperative levels, display modes, and the factory
// of surfaces, clippers and palettes. The display goes back to the desktop when the object
// that took it gives it back or goes away. IDirectDraw, IDirectDraw2 and IDirectDraw4 are
// views of it (direct_draw_views.h).
#pragma once

#include <memory>

#include "com_object.h"

namespace platform::directdraw {

struct SurfaceOrigin;

class SoftwareDirectDraw final : public ComObject<IDirectDraw7> {
 public:
  SoftwareDirectDraw();

  // The object as IDirectDraw, with one reference on that interface and none on this one.
  static IDirectDraw* createAsFirstVersion();
  // CreateSurface of any version: the surface keeps where it came from.
  HRESULT createSurfaceAs(const SurfaceOrigin& origin, LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                          IUnknown* outer);

  HRESULT STDMETHODCALLTYPE Compact() override;
  HRESULT STDMETHODCALLTYPE CreateClipper(DWORD dwFlags, LPDIRECTDRAWCLIPPER* lplpDDClipper,
                                          IUnknown* pUnkOuter) override;
  HRESULT STDMETHODCALLTYPE CreatePalette(DWORD dwFlags, LPPALETTEENTRY lpDDColorArray,
                                          LPDIRECTDRAWPALETTE* lplpDDPalette, IUnknown* pUnkOuter) override;
  HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPDIRECTDRAWSURFACE7* lplpDDSurface,
                                          IUnknown* pUnkOuter) override;
  HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7 lpDDSurface,
                                             LPDIRECTDRAWSURFACE7* lplpDupDDSurface) override;
  HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSurfaceDesc2, LPVOID lpContext,
                                             LPDDENUMMODESCALLBACK2 lpEnumModesCallback) override;
  HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD dwFlags, LPDDSURFACEDESC2 lpDDSD2, LPVOID lpContext,
                                         LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) override;
  HRESULT STDMETHODCALLTYPE FlipToGDISurface() override;
  HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS lpDDDriverCaps, LPDDCAPS lpDDHELCaps) override;
  HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 lpDDSurfaceDesc2) override;
  HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD lpNumCodes, LPDWORD lpCodes) override;
  HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE7* lplpGDIDDSSurface) override;
  HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD lpdwFrequency) override;
  HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD lpdwScanLine) override;
  HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL lpbIsInVB) override;
  HRESULT STDMETHODCALLTYPE Initialize(GUID* lpGUID) override;
  HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override;
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND hWnd, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD dwWidth, DWORD dwHeight, DWORD dwBPP, DWORD dwRefreshRate,
                                           DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD dwFlags, HANDLE hEvent) override;
  HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 lpDDSCaps2, LPDWORD lpdwTotal, LPDWORD lpdwFree) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE7* lpDDS) override;
  HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() override;
  HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
  HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 lpdddi, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE StartModeTest(LPSIZE lpModesToTest, DWORD dwNumEntries, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE EvaluateMode(DWORD dwFlags, DWORD* pSecondsUntilTimeout) override;

 private:
  ~SoftwareDirectDraw() override;
  IUnknown* findInterface(REFIID riid) override;
  bool viewsHeld() const override;

  HRESULT setCooperativeLevel(HWND window, DWORD flags);
  HRESULT setDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel);
  HRESULT createSurface(const SurfaceOrigin& origin, LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface);
  bool exclusive() const;
  void giveBackDisplay();
  // The surface memory reported to the program, and what of it this object's surfaces leave.
  void surfaceMemory(DWORD& total, DWORD& free);

  DWORD level = 0;  // the DDSCL_ flags set; 0 before the first SetCooperativeLevel
  HWND window = nullptr;
  bool changedMode = false;
  struct Views;
  struct ViewsDeleter {
    void operator()(Views* views) const;
  };
  std::unique_ptr<Views, ViewsDeleter> views;
};

}  // namespace platform::directdraw
