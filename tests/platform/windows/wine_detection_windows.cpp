/*
 * Detects Wine by the extra function its ntdll.dll exports.
 */
#include <windows.h>

#include "wine_detection.h"

bool runningOnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}
