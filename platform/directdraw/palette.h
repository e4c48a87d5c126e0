// IDirectDrawPalette: 256 colours that 8-bit surfaces show their pixels through.
#pragma once

#include "com_object.h"
#include "pixels.h"

namespace platform::directdraw {

class Palette final : public ComObject<IDirectDrawPalette> {
 public:
  // Holds a reference on `owner`, as the platform's palettes do.
  Palette(IDirectDraw7* owner, DWORD caps, const PALETTEENTRY* entries);

  // The live entries: later SetEntries show through it.
  const PaletteColor* colors() const { return reinterpret_cast<const PaletteColor*>(entries); }
  // While it is the primary surface's, GetCaps reports DDPCAPS_PRIMARYSURFACE.
  void setOnPrimary(bool onPrimary) { this->onPrimary = onPrimary; }

  HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD lpdwCaps) override;
  HRESULT STDMETHODCALLTYPE GetEntries(DWORD dwFlags, DWORD dwBase, DWORD dwNumEntries,
                                       LPPALETTEENTRY lpEntries) override;
  HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW lpDD, DWORD dwFlags, LPPALETTEENTRY lpDDColorTable) override;
  HRESULT STDMETHODCALLTYPE SetEntries(DWORD dwFlags, DWORD dwStartingEntry, DWORD dwCount,
                                       LPPALETTEENTRY lpEntries) override;

 private:
  ~Palette() override;

  IDirectDraw7* owner;
  DWORD caps;
  bool onPrimary = false;
  PALETTEENTRY entries[256];
};

}  // namespace platform::directdraw
