// The platform's stock objects: never deleted, the same handle at every call.
#include "brush.h"
#include "font.h"
#include "logical_palette.h"

using platform::gdi::GdiObject;

HGDIOBJ WINAPI GetStockObject(int index) {
  GdiObject* object = platform::gdi::Brush::stock(index);
  if (object == nullptr) object = platform::gdi::Pen::stock(index);
  if (object == nullptr) object = platform::gdi::Font::stock(index);
  if (index == DEFAULT_PALETTE) object = platform::gdi::LogicalPalette::standard();
  return object;
}
