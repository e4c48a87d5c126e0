// IDirectDrawClipper: clips blits to a window's client area (no clip lists).
#pragma once

#include "com_object.h"

namespace platform::directdraw {

class Clipper final : public ComObject<IDirectDrawClipper> {
 public:
  Clipper();

  // The window whose client area blits are clipped to; null while none was set.
  HWND window() const { return clipWindow; }

  HRESULT STDMETHODCALLTYPE GetClipList(LPRECT lpRect, LPRGNDATA lpClipList, LPDWORD lpdwSize) override;
  HRESULT STDMETHODCALLTYPE GetHWnd(HWND* lphWnd) override;
  HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* lpbChanged) override;
  HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA lpClipList, DWORD dwFlags) override;
  HRESULT STDMETHODCALLTYPE SetHWnd(DWORD dwFlags, HWND hWnd) override;

 private:
  ~Clipper() override;

  HWND clipWindow = nullptr;
};

}  // namespace platform::directdraw
