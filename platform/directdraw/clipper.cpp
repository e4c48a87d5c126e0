#include "clipper.h"

#include "surface.h"

namespace platform::directdraw {

Clipper::Clipper() : ComObject(ObjectKind::Clipper, IID_IDirectDrawClipper) {}

// As a palette: released to zero by the program, it is gone from every surface.
Clipper::~Clipper() { Surface::forget(this); }

HRESULT Clipper::GetClipList(LPRECT, LPRGNDATA, LPDWORD) { return DDERR_UNSUPPORTED; }

HRESULT Clipper::GetHWnd(HWND* lphWnd) {
  return intercept(DirectDrawCall::GetHWnd, this, [&] {
    if (!lphWnd) return DDERR_INVALIDPARAMS;
    *lphWnd = clipWindow;
    return DD_OK;
  });
}

HRESULT Clipper::Initialize(LPDIRECTDRAW, DWORD) { return DDERR_ALREADYINITIALIZED; }

HRESULT Clipper::IsClipListChanged(BOOL*) { return DDERR_UNSUPPORTED; }

HRESULT Clipper::SetClipList(LPRGNDATA, DWORD) { return DDERR_UNSUPPORTED; }

HRESULT Clipper::SetHWnd(DWORD dwFlags, HWND hWnd) {
  return intercept(DirectDrawCall::SetHWnd, this, [&] {
    if (dwFlags != 0) return DDERR_INVALIDPARAMS;
    clipWindow = hWnd;
    return DD_OK;
  });
}

}  // namespace platform::directdraw
