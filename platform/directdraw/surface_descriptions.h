// The first versions' surface description and caps beside those of versions 4 and 7: the same
// fields, in the same places, up to the caps, which grew from one DWORD to four.
#pragma once

#include <cstddef>
#include <cstring>

#include "host/directdraw.h"

namespace platform::directdraw {

inline DDSURFACEDESC2 widened(const DDSURFACEDESC2& description) { return description; }

inline DDSURFACEDESC2 widened(const DDSURFACEDESC& description) {
  static_assert(offsetof(DDSURFACEDESC, ddsCaps) == offsetof(DDSURFACEDESC2, ddsCaps), "the fields agree");
  DDSURFACEDESC2 wide = {};
  std::memcpy(&wide, &description, offsetof(DDSURFACEDESC, ddsCaps));
  wide.dwSize = sizeof wide;
  wide.ddsCaps.dwCaps = description.ddsCaps.dwCaps;
  return wide;
}

inline void narrowInto(const DDSURFACEDESC2& wide, DDSURFACEDESC2& description) { description = wide; }

inline void narrowInto(const DDSURFACEDESC2& wide, DDSURFACEDESC& description) {
  std::memcpy(&description, &wide, offsetof(DDSURFACEDESC, ddsCaps));
  description.dwSize = sizeof description;
  description.ddsCaps.dwCaps = wide.ddsCaps.dwCaps;
}

// Where a call takes a description of either size (Lock, GetDisplayMode): fills as much of
// `record` as its dwSize says; false for a size of neither version.
inline bool fillEitherSize(LPDDSURFACEDESC2 record, const DDSURFACEDESC2& wide) {
  if (!record) return false;
  if (record->dwSize == sizeof(DDSURFACEDESC2)) {
    *record = wide;
    return true;
  }
  if (record->dwSize != sizeof(DDSURFACEDESC)) return false;
  narrowInto(wide, *reinterpret_cast<LPDDSURFACEDESC>(record));
  return true;
}

inline bool hasEitherSize(const DDSURFACEDESC2* record) {
  return record && (record->dwSize == sizeof(DDSURFACEDESC2) || record->dwSize == sizeof(DDSURFACEDESC));
}

inline DDSCAPS2 widened(const DDSCAPS2& caps) { return caps; }
inline DDSCAPS2 widened(const DDSCAPS& caps) { return DDSCAPS2{caps.dwCaps, 0, 0, {0}}; }
inline void narrowInto(const DDSCAPS2& wide, DDSCAPS2& caps) { caps = wide; }
inline void narrowInto(const DDSCAPS2& wide, DDSCAPS& caps) { caps.dwCaps = wide.dwCaps; }

}  // namespace platform::directdraw
