// The four kinds of colour key a surface keeps, in one order: their DDCKEY_ flag and where a
// DDSURFACEDESC2 carries them.
#pragma once

#include "win32.h"

namespace platform::directdraw {

struct ColorKeyKind {
  DWORD keyFlag;          // DDCKEY_
  DWORD descriptionFlag;  // DDSD_CK
  DDCOLORKEY DDSURFACEDESC2::*field;
};

inline const ColorKeyKind colorKeyKinds[4] = {
    {DDCKEY_DESTBLT, DDSD_CKDESTBLT, &DDSURFACEDESC2::ddckCKDestBlt},
    {DDCKEY_DESTOVERLAY, DDSD_CKDESTOVERLAY, &DDSURFACEDESC2::ddckCKDestOverlay},
    {DDCKEY_SRCBLT, DDSD_CKSRCBLT, &DDSURFACEDESC2::ddckCKSrcBlt},
    {DDCKEY_SRCOVERLAY, DDSD_CKSRCOVERLAY, &DDSURFACEDESC2::ddckCKSrcOverlay},
};

// Index into colorKeyKinds of the one kind that `flags` names; -1 for none or several.
inline int colorKeyKind(DWORD flags) {
  for (int kind = 0; kind < 4; ++kind) {
    if (flags == colorKeyKinds[kind].keyFlag) return kind;
  }
  return -1;
}

// The emulation keys on one value: a colour-space range would need hardware that keys on
// ranges, so it is refused with DDERR_NOCOLORKEYHW.
inline bool isColorSpaceRange(const DDCOLORKEY& key) { return key.dwColorSpaceLowValue != key.dwColorSpaceHighValue; }

// Where colorKeyKinds holds DDCKEY_SRCBLT and DDCKEY_DESTBLT, the keys that keyed blits use.
const int sourceBltKey = 2;
const int destinationBltKey = 0;

}  // namespace platform::directdraw
