#include "monochrome_copy.h"

#include "device_context.h"

namespace platform::gdi {
namespace {

bool monochromeDevice(const DeviceContext& dc) { return dc.bitmap != nullptr && dc.bitmap->monochromeDevice(); }

PaletteRgb rgbOf(COLORREF color) { return {GetRValue(color), GetGValue(color), GetBValue(color)}; }

}  // namespace

void throughMonochrome(const DeviceContext& source, Canvas& from, const DeviceContext& destination, Canvas& to) {
  bool fromMonochrome = monochromeDevice(source), toMonochrome = monochromeDevice(destination);
  if (fromMonochrome == toMonochrome) return;
  if (fromMonochrome) {
    from.palette[0] = rgbOf(destination.textColor);
    from.palette[1] = rgbOf(destination.backgroundColor);
    return;
  }
  // The background as the source's pixels hold it, so that it compares with what they read as.
  to.matchesBackground = true;
  to.background = colorOfRaw(from, rawOfColor(from, source.backgroundColor));
}

}  // namespace platform::gdi
