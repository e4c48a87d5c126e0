// IDirectDrawClipper: clips blits to a window's visible area (its client area on the screen)
// or to a list of rectangles the program sets, kept banded as GDI keeps a region.
#pragma once

#include <vector>

#include "com_object.h"

namespace platform::directdraw {

class Clipper final : public ComObject<IDirectDrawClipper> {
 public:
  Clipper();

  // The window whose visible area blits are clipped to; null while none was set.
  HWND window() const { return clipWindow; }

  // The rectangles blits are clipped to, in the surface's coordinates; DDERR_NOCLIPLIST
  // while neither a window nor a list was set.
  HRESULT clipRectangles(std::vector<RECT>& rectangles) const;

  HRESULT STDMETHODCALLTYPE GetClipList(LPRECT lpRect, LPRGNDATA lpClipList, LPDWORD lpdwSize) override;
  HRESULT STDMETHODCALLTYPE GetHWnd(HWND* lphWnd) override;
  HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* lpbChanged) override;
  HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA lpClipList, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE SetHWnd(DWORD dwFlags, HWND hWnd) override;

 private:
  ~Clipper() override;
  // The window's visible area now; empty when it has none.
  RECT windowArea() const;

  HWND clipWindow = nullptr;
  bool hasList = false;
  std::vector<RECT> list;
  RECT seenArea = {0, 0, 0, 0};  // the window's area when the program last looked
};

}  // namespace platform::directdraw
