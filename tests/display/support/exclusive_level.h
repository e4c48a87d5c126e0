// Whether the display is taken: another DirectDraw object asks for the exclusive level.
// (Wine does not refuse a second object of the same process, so this is the host's alone.)
#pragma once

#include "win32.h"

inline HRESULT tryExclusiveLevel(HWND window) {
  IDirectDraw7* other = nullptr;
  if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&other), IID_IDirectDraw7, nullptr))) return E_FAIL;
  HRESULT result = other->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
  other->SetCooperativeLevel(window, DDSCL_NORMAL);
  other->Release();
  return result;
}
