/*
 * Creates logical palettes from the program's entries, provides one shared standard palette and
 * selects palettes into device contexts. Selection goes through the device context object, but
 * realizing only checks the handle, so a selected palette changes no pixels by being realized.
 */
#include "logical_palette.h"


#include "device_context.h"
#include "without_throwing.h"

using platform::gdi::DeviceContext;
using platform::gdi::find;
using platform::gdi::GdiObject;
using platform::gdi::LogicalPalette;

namespace platform::gdi {

// Built at the first call and shared from then on. Position is the palette index: entry 7 is the
// light grey (192, 192, 192) and entry 19, the last, is white.
LogicalPalette* LogicalPalette::standard() {
  static LogicalPalette* const palette = new LogicalPalette(
      {{0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
       {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
       {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
       {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0}},
      true);
  return palette;
}

}  // namespace platform::gdi

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette) {
  return platform::failingWithoutMemory<HPALETTE>(nullptr, [&]() -> HPALETTE {
    if (palette == nullptr || palette->palVersion != 0x300 || palette->palNumEntries == 0) return nullptr;
    // LOGPALETTE ends in a variable-length array, so the caller must supply palNumEntries entries.
    // They are copied, and the caller's structure is not needed afterwards.
    std::vector<PALETTEENTRY> entries(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    auto* made = new LogicalPalette(std::move(entries));
    return reinterpret_cast<HPALETTE>(static_cast<GdiObject*>(made));
  });
}

HPALETTE WINAPI SelectPalette(HDC handle, HPALETTE palette, BOOL) {
  auto* dc = find<DeviceContext>(handle);
  auto* next = find<LogicalPalette>(palette);
  // Both handles are checked before anything changes, so a bad palette leaves the selection as it
  // was.
  if (dc == nullptr || next == nullptr) return nullptr;
  return reinterpret_cast<HPALETTE>(static_cast<GdiObject*>(dc->selectPalette(next)));
}

// Every DC here draws on memory or a display without a palette: nothing is mapped.
UINT WINAPI RealizePalette(HDC handle) { return find<DeviceContext>(handle) == nullptr ? GDI_ERROR : 0; }
