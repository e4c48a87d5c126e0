// IDirectDrawSurface7 in system memory: a surface on its own or a flipping chain (the front
// owns its back buffers; they live and die with it). Its pixels are a SurfacePixels; the
// blits are in surface_blits.cpp. A change to the visible primary is shown at once (frames.h).
// IDirectDrawSurface to IDirectDrawSurface4 are views of it (surface_views.h).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "clipper.h"
#include "com_object.h"
#include "palette.h"
#include "private_data.h"
#include "surface_pixels.h"
#include "surface_request.h"

namespace platform::directdraw {

// The DirectDraw object a surface belongs to and the interface it was made through: that
// interface's version decides what the surface answers as IUnknown and GetDDInterface, and
// from version 4 on the surface holds a reference on it.
struct SurfaceOrigin {
  IDirectDraw7* owner;
  IUnknown* creator;
  int version;  // 1, 2, 4 or 7
};

class Surface final : public ComObject<IDirectDrawSurface7> {
 public:
  // The surface `request` describes, or the front of its flipping chain.
  static HRESULT create(const SurfaceOrigin& origin, const SurfaceRequest& request, Surface** made);

  // A palette or clipper gone at its last release: every surface that held it lets it go.
  static void forget(const Palette* gone);
  static void forget(const Clipper* gone);

  // The lone surfaces and chain fronts that `owner` made, oldest first.
  static std::vector<Surface*> surfacesOf(const IDirectDraw7* owner);
  // WaitForVerticalBlank of `owner`: the end of a frame drawn onto its primary, if it has one.
  static void waitForVerticalBlankOf(const IDirectDraw7* owner);

  // The display changed hands or mode: the primaries and the surfaces the platform would keep
  // in video memory are lost, all but those of `keeper`.
  static void loseDisplaySurfaces(const IDirectDraw7* keeper);

  // Lost until Restore, as when the display is taken away.
  void lose() { lost = true; }
  // Restore without the call being recorded: the whole chain is usable again.
  void restoreChain();
  bool visible() const { return (caps & DDSCAPS_PRIMARYSURFACE) != 0; }
  // The front of a flipping chain.
  bool flips() const { return !backBuffers.empty(); }
  // Where the platform would hold it: in video memory, lost with the display.
  bool inDisplayMemory() const { return displayMemory || visible(); }
  // Bytes of pixel memory that the surface and its back buffers hold.
  uint64_t bytesHeld();
  void describe(DDSURFACEDESC2& description);
  // The view of version 1 to 4 (IDirectDrawSurface .. IDirectDrawSurface4), or this one.
  template <class Interface>
  Interface* as();
  // The DirectDraw object went away first: the surface stays, lost, answering for none.
  void ownerGone();

  // The screen GDI draws a window's DC on (primary_screen.cpp): the newest primary, or null.
  static Surface* newestPrimary();
  // Its pixels, to draw on inside `area` (clipped to it); `drawn` shows what was drawn.
  PixelView pixelsToDraw(const RECT& area);
  void drawn(const RECT& area) { showIfVisible(area); }
  // A window moved or changed size, its client area at `before` until now: at the normal
  // level its picture goes with it, and where it is the program's, the display shows its
  // new place.
  void windowPlaced(HWND window, const RECT& before);

  HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) override;
  HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT lpRect) override;
  HRESULT STDMETHODCALLTYPE Blt(LPRECT lpDestRect, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect, DWORD dwFlags,
                                LPDDBLTFX lpDDBltFx) override;
  HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH lpDDBltBatch, DWORD dwCount, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE BltFast(DWORD dwX, DWORD dwY, LPDIRECTDRAWSURFACE7 lpDDSrcSurface, LPRECT lpSrcRect,
                                    DWORD dwTrans) override;
  HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD dwFlags, LPDIRECTDRAWSURFACE7 lpDDSAttachedSurface) override;
  HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID lpContext,
                                                 LPDDENUMSURFACESCALLBACK7 lpEnumSurfacesCallback) override;
  HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD dwFlags, LPVOID lpContext,
                                               LPDDENUMSURFACESCALLBACK7 lpfnCallback) override;
  HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 lpDDSurfaceTargetOverride, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 lpDDSCaps, LPDIRECTDRAWSURFACE7* lplpDDAttachedSurface) override;
  HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 lpDDSCaps) override;
  HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* lplpDDClipper) override;
  HRESULT STDMETHODCALLTYPE GetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) override;
  HRESULT STDMETHODCALLTYPE GetDC(HDC* lphDC) override;
  HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG lplX, LPLONG lplY) override;
  HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* lplpDDPalette) override;
  HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT lpDDPixelFormat) override;
  HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 lpDDSurfaceDesc) override;
  HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, LPDDSURFACEDESC2 lpDDSurfaceDesc) override;
  HRESULT STDMETHODCALLTYPE IsLost() override;
  HRESULT STDMETHODCALLTYPE Lock(LPRECT lpDestRect, LPDDSURFACEDESC2 lpDDSurfaceDesc, DWORD dwFlags,
                                 HANDLE hEvent) override;
  HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hDC) override;
  HRESULT STDMETHODCALLTYPE Restore() override;
  HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER lpDDClipper) override;
  HRESULT STDMETHODCALLTYPE SetColorKey(DWORD dwFlags, LPDDCOLORKEY lpDDColorKey) override;
  HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG lX, LONG lY) override;
  HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE lpDDPalette) override;
  HRESULT STDMETHODCALLTYPE Unlock(LPRECT lpRect) override;
  HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT lpSrcRect, LPDIRECTDRAWSURFACE7 lpDDDestSurface, LPRECT lpDestRect,
                                          DWORD dwFlags, LPDDOVERLAYFX lpDDOverlayFx) override;
  HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD dwFlags, LPDIRECTDRAWSURFACE7 lpDDSReference) override;
  HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* lplpDD) override;
  HRESULT STDMETHODCALLTYPE PageLock(DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE PageUnlock(DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 lpDDsd2, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID guidTag, LPVOID lpData, DWORD cbSize, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID guidTag, LPVOID lpBuffer, LPDWORD lpcbBufferSize) override;
  HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID guidTag) override;
  HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD lpValue) override;
  HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() override;
  HRESULT STDMETHODCALLTYPE SetPriority(DWORD dwPriority) override;
  HRESULT STDMETHODCALLTYPE GetPriority(LPDWORD lpdwPriority) override;
  HRESULT STDMETHODCALLTYPE SetLOD(DWORD dwMaxLOD) override;
  HRESULT STDMETHODCALLTYPE GetLOD(LPDWORD lpdwMaxLOD) override;

 private:
  Surface(const SurfaceOrigin& origin, DWORD caps, SurfaceMemory memory, Surface* front);
  ~Surface() override;
  void lastReferenceReleased() override;
  IUnknown* findInterface(REFIID riid) override;
  bool viewsHeld() const override;
  bool holdsCreator() const { return !front && origin.version >= 4 && origin.creator; }

  HRESULT blt(LPRECT destination, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD flags, LPDDBLTFX effects);
  HRESULT bltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 source, LPRECT sourceRect, DWORD transfer);
  HRESULT flip(LPDIRECTDRAWSURFACE7 target, DWORD flags);
  HRESULT lock(LPRECT area, LPDDSURFACEDESC2 description);

  Surface& chainFront() { return front ? *front : *this; }
  // The surfaces of the flipping chain, front first; just this one when it stands alone.
  std::vector<Surface*> chain();
  // The surface this one flips to: the next back buffer, and the front after the last one.
  Surface* nextInChain();
  // The colours 8-bit pixels show through: the surface's palette, its chain's, or the
  // primary's; null for other formats.
  const PaletteColor* colors();
  HRESULT setSurfaceDesc(const DDSURFACEDESC2* description, DWORD flags);
  // Where a Blt to `requested` may write: its parts inside the clipper's rectangles (none
  // may be left), or all of `requested`, which must then lie inside the surface.
  HRESULT destinationClips(const RECT& requested, std::vector<RECT>& clips);
  // An opaque copy of `from` of `source` onto all of this surface (readable as `sourceView`):
  // where it holds that same copy already, only what was written over it since is copied.
  void copyOverAll(Surface& source, const PixelView& sourceView, const RECT& from);
  // Where the front, just flipped, differs from what the screen showed: the pixels it took
  // over, `shownBefore` now.
  ChangedAreas flipChanges(const SurfacePixels& shownBefore) const;
  // After drawing into `area` of the primary: show it.
  void showIfVisible(const RECT& area);
  // What the display shows of this primary: all of it at the exclusive level, the program
  // window's client area at the normal level.
  RECT shownPart();
  // The window whose client area that is: the clipper's, else the active one.
  HWND shownWindow();
  // A window's picture from its client area `before` to `after`, as far as both are on the screen.
  void carryPicture(const RECT& before, const RECT& after);
  // The shown runs of this surface under its source blit key; null while its memory is lent
  // out, as a lock or a DC can change it unseen.
  const OpaqueSpans* opaqueSpans();

  SurfaceOrigin origin;
  IDirectDraw7*& owner = origin.owner;
  DWORD caps;
  SurfacePixels pixels;
  Surface* front;                     // null for the front itself and for a lone surface
  std::vector<Surface*> backBuffers;  // the front's, in flipping order
  Clipper* clipper = nullptr;
  Palette* palette = nullptr;
  std::optional<DDCOLORKEY> colorKeys[4];  // by DDCKEY_ kind: dest blt, dest overlay, src blt, src overlay
  bool lost = false;
  // Where the platform would hold the pixels in video memory, made for this mode: Restore
  // waits until it is shown again.
  bool displayMemory = false;
  DisplayMode madeInMode{};
  bool placedByPlatform = false;
  bool locked = false;
  RECT lockedArea{};
  HDC dc = nullptr;
  PrivateData privateData;
  // The views of versions 1 to 4, made with the surface (surface_views.cpp).
  struct Views;
  struct ViewsDeleter {
    void operator()(Views* views) const;
  };
  static std::unique_ptr<Views, ViewsDeleter> makeViews(Surface& surface);
  std::unique_ptr<Views, ViewsDeleter> views;
};

template <>
IDirectDrawSurface* Surface::as<IDirectDrawSurface>();
template <>
IDirectDrawSurface2* Surface::as<IDirectDrawSurface2>();
template <>
IDirectDrawSurface3* Surface::as<IDirectDrawSurface3>();
template <>
IDirectDrawSurface4* Surface::as<IDirectDrawSurface4>();
template <>
IDirectDrawSurface7* Surface::as<IDirectDrawSurface7>();

}  // namespace platform::directdraw
