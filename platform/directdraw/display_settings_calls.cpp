// EnumDisplaySettingsA and ChangeDisplaySettingsExA: the window system's view of the one
// adapter that DirectDraw drives, so they live beside it and share its list of modes.
#include <cstring>

#include "adapter.h"
#include "win32.h"
#include "without_throwing.h"

using namespace platform;
using namespace platform::directdraw;

namespace {

// A null name stands for the one display there is, so callers that name no device and callers that
// name this one get the same answers.
bool isTheDisplay(LPCSTR device) { return !device || std::strcmp(device, "\\\\.\\DISPLAY1") == 0; }

// The list of modes takes memory.
bool offeredMode(DWORD index, DisplayMode& mode) {
  std::vector<DisplayMode> modes = offeredModes();
  // Running past the end is how a caller's enumeration stops: it counts the index up from 0 until
  // EnumDisplaySettingsA answers FALSE.
  if (index >= modes.size()) return false;
  mode = modes[index];
  return true;
}

// A field the mode leaves out keeps what the display shows now.
LONG changeDisplaySettings(DEVMODEA* devMode, DWORD flags) {
  if (!devMode) {
    restoreDesktopMode();
    return DISP_CHANGE_SUCCESSFUL;
  }
  DisplayMode wanted = currentMode();
  if (devMode->dmFields & DM_PELSWIDTH) wanted.width = static_cast<int32_t>(devMode->dmPelsWidth);
  if (devMode->dmFields & DM_PELSHEIGHT) wanted.height = static_cast<int32_t>(devMode->dmPelsHeight);
  if (devMode->dmFields & DM_BITSPERPEL) wanted.bitsPerPixel = static_cast<int32_t>(devMode->dmBitsPerPel);
  // Rates 0 and 1 both ask for the default rate, so they pass; a higher value must equal the one
  // rate the display reports.
  if ((devMode->dmFields & DM_DISPLAYFREQUENCY) && devMode->dmDisplayFrequency > 1 &&
      devMode->dmDisplayFrequency != refreshRate) {
    return DISP_CHANGE_BADMODE;
  }
  // The merged mode is checked before anything changes, so a refused request leaves the display as
  // it was.
  if (checkMode(wanted) != DD_OK) return DISP_CHANGE_BADMODE;
  // With CDS_TEST the caller only asks whether the mode would be accepted: the answer is the same,
  // but the display stays untouched.
  if (!(flags & CDS_TEST)) changeMode(wanted);
  return DISP_CHANGE_SUCCESSFUL;
}

}  // namespace

BOOL WINAPI EnumDisplaySettingsA(LPCSTR device, DWORD mode, DEVMODEA* devMode) {
  if (!devMode || !isTheDisplay(device)) return FALSE;
  DisplayMode listed;
  // The two special values are tested before the number is taken as an index, because as DWORDs
  // they are simply very large numbers that the list would refuse.
  if (mode == ENUM_CURRENT_SETTINGS) {
    listed = currentMode();
  } else if (mode == ENUM_REGISTRY_SETTINGS) {
    listed = desktopMode();
  } else if (!failingWithoutMemory(false, [&] { return offeredMode(mode, listed); })) {
    return FALSE;
  }
  // Names exactly the fields set below, so the record can be handed back to
  // ChangeDisplaySettingsExA as it is.
  devMode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFLAGS | DM_DISPLAYFREQUENCY;
  devMode->dmBitsPerPel = static_cast<DWORD>(listed.bitsPerPixel);
  devMode->dmPelsWidth = static_cast<DWORD>(listed.width);
  devMode->dmPelsHeight = static_cast<DWORD>(listed.height);
  devMode->dmDisplayFlags = 0;
  devMode->dmDisplayFrequency = refreshRate;
  return TRUE;
}

LONG WINAPI ChangeDisplaySettingsExA(LPCSTR device, DEVMODEA* devMode, HWND, DWORD flags, LPVOID) {
  if (!isTheDisplay(device)) return DISP_CHANGE_BADPARAM;
  return failingWithoutMemory<LONG>(DISP_CHANGE_FAILED, [&] { return changeDisplaySettings(devMode, flags); });
}
