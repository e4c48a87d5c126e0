// Whether a conformance test runs under Wine, so that a known fault of Wine's GDI can be
// skipped with its reason instead of failing the proof against the platform.
#pragma once

#include "win32.h"

inline bool runningOnWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}
