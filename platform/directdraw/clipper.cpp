#include "clipper.h"

#include <cstring>

#include "clip_region.h"
#include "rectangles.h"
#include "surface.h"

namespace platform::directdraw {

Clipper::Clipper() : ComObject(ObjectKind::Clipper, IID_IDirectDrawClipper) {}

// As a palette: released to zero by the program, it is gone from every surface.
Clipper::~Clipper() { Surface::forget(this); }

RECT Clipper::windowArea() const {
  RECT client{};
  if (!clientAreaOnScreen(clipWindow, client)) return {0, 0, 0, 0};
  RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  return intersection(client, screen);
}

HRESULT Clipper::clipRectangles(std::vector<RECT>& rectangles) const {
  rectangles.clear();
  if (clipWindow) {
    RECT area = windowArea();
    if (!isEmpty(area)) rectangles.push_back(area);
    return DD_OK;
  }
  if (!hasList) return DDERR_NOCLIPLIST;
  rectangles = list;
  return DD_OK;
}

// A size query (no buffer) answers the bytes needed; a buffer too small for them is refused.
HRESULT Clipper::GetClipList(LPRECT lpRect, LPRGNDATA lpClipList, LPDWORD lpdwSize) {
  if (!lpdwSize) return DDERR_INVALIDPARAMS;
  return withoutThrowing([&] {
    std::vector<RECT> rectangles;
    HRESULT result = clipRectangles(rectangles);
    if (FAILED(result)) return result;
    if (clipWindow) seenArea = windowArea();
    if (lpRect) {
      for (RECT& each : rectangles) each = intersection(each, *lpRect);
      rectangles = bandedRegion(rectangles);
    }
    DWORD needed = static_cast<DWORD>(sizeof(RGNDATAHEADER) + rectangles.size() * sizeof(RECT));
    if (!lpClipList) {
      *lpdwSize = needed;
      return DD_OK;
    }
    if (*lpdwSize < needed) return DDERR_REGIONTOOSMALL;
    RGNDATAHEADER& header = lpClipList->rdh;
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rectangles.size());
    header.nRgnSize = static_cast<DWORD>(rectangles.size() * sizeof(RECT));
    header.rcBound = boundsOf(rectangles);
    if (!rectangles.empty()) std::memcpy(lpClipList->Buffer, rectangles.data(), rectangles.size() * sizeof(RECT));
    *lpdwSize = needed;
    return DD_OK;
  });
}

HRESULT Clipper::GetHWnd(HWND* lphWnd) {
  return intercept(DirectDrawCall::GetHWnd, this, [&] {
    if (!lphWnd) return DDERR_INVALIDPARAMS;
    *lphWnd = clipWindow;
    return DD_OK;
  });
}

HRESULT Clipper::Initialize(LPDIRECTDRAW, DWORD) { return DDERR_ALREADYINITIALIZED; }

// Whether the window's visible area moved or changed size since the program last looked (at
// SetHWnd, GetClipList or here); a list the program set itself is no change.
HRESULT Clipper::IsClipListChanged(BOOL* lpbChanged) {
  if (!lpbChanged) return DDERR_INVALIDPARAMS;
  RECT area = clipWindow ? windowArea() : seenArea;
  *lpbChanged = std::memcmp(&area, &seenArea, sizeof area) != 0;
  seenArea = area;
  return DD_OK;
}

// A null list takes the list away. The rectangles are kept banded, as a region keeps them.
HRESULT Clipper::SetClipList(LPRGNDATA lpClipList, DWORD) {
  if (clipWindow) return DDERR_CLIPPERISUSINGHWND;
  return withoutThrowing([&] {
    if (!lpClipList) {
      hasList = false;
      list.clear();
      return DD_OK;
    }
    const RGNDATAHEADER& header = lpClipList->rdh;
    if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES) return DDERR_INVALIDCLIPLIST;
    std::vector<RECT> given(header.nCount);
    if (header.nCount) std::memcpy(given.data(), lpClipList->Buffer, header.nCount * sizeof(RECT));
    list = bandedRegion(given);
    hasList = true;
    return DD_OK;
  });
}

HRESULT Clipper::SetHWnd(DWORD dwFlags, HWND hWnd) {
  return intercept(DirectDrawCall::SetHWnd, this, [&] {
    if (dwFlags != 0) return DDERR_INVALIDPARAMS;
    clipWindow = hWnd;
    seenArea = clipWindow ? windowArea() : RECT{0, 0, 0, 0};
    return DD_OK;
  });
}

}  // namespace platform::directdraw
