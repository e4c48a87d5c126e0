// The platform's stock objects: never deleted, the same handle at every call.
#include "brush.h"
#include "font.h"
#include "logical_palette.h"
#include "without_throwing.h"

using platform::gdi::GdiObject;

// Each kind of stock object is made on its first use, which can run out of memory.
HGDIOBJ WINAPI GetStockObject(int index) {
  return platform::failingWithoutMemory<HGDIOBJ>(nullptr, [&]() -> HGDIOBJ {
    GdiObject* object = platform::gdi::Brush::stock(index);
    if (object == nullptr) object = platform::gdi::Pen::stock(index);
    if (object == nullptr) object = platform::gdi::Font::stock(index);
    if (index == DEFAULT_PALETTE) object = platform::gdi::LogicalPalette::standard();
    return object;
  });
}
