// A surface's DC is a memory DC with a DIB section selected whose bits are the surface's
// memory, as the platform hands out: GDI sees an ordinary section and draws straight into it.
#include "surface_dc.h"

#include <memory>

#include "bitmap.h"
#include "device_context.h"
#include "surface_canvas.h"

namespace platform::gdi {
namespace {

// What an 8-bit surface without a palette shows: the 20 colours a palette-based display
// reserves, at 0-9 and 246-255.
std::vector<RGBQUAD> systemColors() {
  static const RGBQUAD low[10] = {{0, 0, 0, 0},     {0, 0, 128, 0},   {0, 128, 0, 0},     {0, 128, 128, 0},
                                  {128, 0, 0, 0},   {128, 0, 128, 0}, {128, 128, 0, 0},   {192, 192, 192, 0},
                                  {192, 220, 192, 0}, {240, 202, 166, 0}};
  static const RGBQUAD high[10] = {{240, 251, 255, 0}, {164, 160, 160, 0}, {128, 128, 128, 0}, {0, 0, 255, 0},
                                   {0, 255, 0, 0},     {0, 255, 255, 0},   {255, 0, 0, 0},     {255, 0, 255, 0},
                                   {255, 255, 0, 0},   {255, 255, 255, 0}};
  std::vector<RGBQUAD> colors(256, RGBQUAD{0, 0, 0, 0});
  for (int i = 0; i < 10; ++i) {
    colors[i] = low[i];
    colors[246 + i] = high[i];
  }
  return colors;
}

DibFormat sectionFormat(const PixelView& target) {
  DibFormat format;
  format.width = target.width;
  format.height = target.height;
  format.bitCount = static_cast<uint16_t>(bitsPerPixel(target.format));
  if (format.bitCount > 8) {
    ChannelMasks masks = channelMasks(target.format);
    format.compression = BI_BITFIELDS;
    format.masks[0] = masks.red;
    format.masks[1] = masks.green;
    format.masks[2] = masks.blue;
  } else if (target.palette == nullptr) {
    format.colors = systemColors();
  }
  return format;
}

}  // namespace

Canvas canvasOn(const PixelView& view) {
  Canvas canvas;
  canvas.topRow = view.bits;
  canvas.rowStep = view.pitch;
  canvas.width = view.width;
  canvas.height = view.height;
  canvas.bitCount = bitsPerPixel(view.format);
  if (canvas.bitCount > 8) {
    ChannelMasks masks = channelMasks(view.format);
    canvas.red = channelFieldOf(masks.red);
    canvas.green = channelFieldOf(masks.green);
    canvas.blue = channelFieldOf(masks.blue);
    return canvas;
  }
  static const std::vector<RGBQUAD> system = systemColors();
  canvas.paletteSize = 256;
  for (int i = 0; i < 256; ++i) {
    canvas.palette[i] = view.palette ? PaletteRgb{view.palette[i].red, view.palette[i].green, view.palette[i].blue}
                                     : PaletteRgb{system[i].rgbRed, system[i].rgbGreen, system[i].rgbBlue};
  }
  return canvas;
}

HDC openSurfaceDC(const PixelView& target) {
  if (target.bits == nullptr || target.width <= 0 || target.height <= 0) return nullptr;
  std::unique_ptr<Bitmap> section(Bitmap::onMemory(sectionFormat(target), target.bits, target.pitch, target.palette));
  auto* dc = new DeviceContext(DeviceContext::Target::Memory);
  dc->surfaceBitmap = section.release();
  dc->selectBitmap(dc->surfaceBitmap);
  return reinterpret_cast<HDC>(static_cast<GdiObject*>(dc));
}

void closeSurfaceDC(HDC handle) {
  auto* dc = find<DeviceContext>(handle);
  if (dc == nullptr || dc->surfaceBitmap == nullptr) return;
  // The memory goes back to the surface: the section goes with the DC, or at once if the
  // program selected another bitmap in its place.
  Bitmap* section = dc->surfaceBitmap;
  if (section->selections > 0) {
    section->deletePending = true;
  } else {
    delete section;
  }
  delete dc;
}

}  // namespace platform::gdi
