// Where Wine, standing in for the platform in the windows run, answers otherwise than the
// platform's documentation says, a test skips that one check there with its reason.
#pragma once

#include "win32.h"

inline bool runningUnderWine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}
