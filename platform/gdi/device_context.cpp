#include "device_context.h"

namespace platform::gdi {
namespace {

// The 20 colours a palette-based display reserves: what an 8-bit surface without a palette shows.
void fillDefaultPalette(Canvas& canvas) {
  static const PaletteRgb low[10] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},     {128, 128, 0},
                                     {0, 0, 128},     {128, 0, 128}, {0, 128, 128},   {192, 192, 192},
                                     {192, 220, 192}, {166, 202, 240}};
  static const PaletteRgb high[10] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                                      {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                                      {0, 255, 255},   {255, 255, 255}};
  for (int i = 0; i < 10; ++i) {
    canvas.palette[i] = low[i];
    canvas.palette[246 + i] = high[i];
  }
}

Canvas surfaceCanvas(const PixelView& view) {
  Canvas canvas;
  canvas.topRow = view.bits;
  canvas.rowStep = view.pitch;
  canvas.width = view.width;
  canvas.height = view.height;
  canvas.bitCount = bitsPerPixel(view.format);
  switch (view.format) {
    case PixelFormat::Indexed8:
      canvas.paletteSize = 256;
      if (view.palette == nullptr) {
        fillDefaultPalette(canvas);
      } else {
        for (int i = 0; i < 256; ++i) canvas.palette[i] = {view.palette[i].red, view.palette[i].green, view.palette[i].blue};
      }
      break;
    case PixelFormat::Rgb565:
      canvas.red = {11, 5};
      canvas.green = {5, 6};
      canvas.blue = {0, 5};
      break;
    case PixelFormat::Xrgb8888:
    case PixelFormat::Argb8888:
      canvas.red = {16, 8};
      canvas.green = {8, 8};
      canvas.blue = {0, 8};
      break;
  }
  return canvas;
}

// The next object is counted as selected before the previous is released, so reselecting one object keeps it alive.
template <class T>
T* reselect(T*& slot, T* next) {
  T* previous = slot;
  noteSelected(next);
  slot = next;
  noteDeselected(previous);
  return previous;
}

}  // namespace

DeviceContext::DeviceContext(Target target)
    : GdiObject(objectKind), target(target), font(Font::system()), brush(Brush::stock(WHITE_BRUSH)),
      pen(Pen::stock(BLACK_PEN)) {
  noteSelected(font);
  noteSelected(brush);
  noteSelected(pen);
  if (target == Target::Memory) {
    bitmap = Bitmap::stockMonochrome();
    noteSelected(bitmap);
  }
}

DeviceContext::~DeviceContext() {
  noteDeselected(font);
  noteDeselected(brush);
  noteDeselected(pen);
  if (bitmap != nullptr) noteDeselected(bitmap);
}

bool DeviceContext::canvas(Canvas& out) const {
  switch (target) {
    case Target::Memory:
      out = bitmap->canvas();
      return true;
    case Target::Surface:
      if (surface.bits == nullptr) return false;
      out = surfaceCanvas(surface);
      return true;
    case Target::Screen:
      return false;
  }
  return false;
}

Bitmap* DeviceContext::selectBitmap(Bitmap* next) { return reselect(bitmap, next); }

Font* DeviceContext::selectFont(Font* next) { return reselect(font, next); }

Brush* DeviceContext::selectBrush(Brush* next) { return reselect(brush, next); }

Pen* DeviceContext::selectPen(Pen* next) { return reselect(pen, next); }

}  // namespace platform::gdi
