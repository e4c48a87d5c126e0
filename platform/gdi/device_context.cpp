/*
 * Keeps the selection counts of a device context's objects in step with its lifetime. The
 * constructor selects stock defaults and counts them, the select methods swap one object for
 * another through reselect, and the destructor releases whatever is selected by then. A slot
 * changed without reselect would leave the counts wrong.
 */
#include "device_context.h"

namespace platform::gdi {
namespace {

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

DeviceContext::DeviceContext(Target target, HWND window)
    : GdiObject(objectKind), target(target), window(window), font(Font::system()), brush(Brush::stock(WHITE_BRUSH)),
      pen(Pen::stock(BLACK_PEN)), palette(LogicalPalette::standard()) {
  noteSelected(font);
  noteSelected(brush);
  noteSelected(pen);
  noteSelected(palette);
  if (target == Target::Memory) {
    // A memory DC has a bitmap from the start, which is why canvas() can use it without a null
    // test. A window's DC leaves the slot null.
    bitmap = Bitmap::stockMonochrome();
    noteSelected(bitmap);
  }
}

DeviceContext::~DeviceContext() {
  noteDeselected(font);
  noteDeselected(brush);
  noteDeselected(pen);
  noteDeselected(palette);
  if (bitmap != nullptr) noteDeselected(bitmap);
}

bool DeviceContext::canvas(Canvas& out) const {
  switch (target) {
    case Target::Memory:
      out = bitmap->canvas();
      return true;
    case Target::Window:
      return false;
  }
  return false;
}

Bitmap* DeviceContext::selectBitmap(Bitmap* next) { return reselect(bitmap, next); }

Font* DeviceContext::selectFont(Font* next) { return reselect(font, next); }

Brush* DeviceContext::selectBrush(Brush* next) { return reselect(brush, next); }

Pen* DeviceContext::selectPen(Pen* next) { return reselect(pen, next); }

LogicalPalette* DeviceContext::selectPalette(LogicalPalette* next) { return reselect(palette, next); }

}  // namespace platform::gdi
