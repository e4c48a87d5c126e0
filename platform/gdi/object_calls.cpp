// Calls on any GDI object, and DIB sections made from a BITMAPINFO.
#include <cstring>
#include <new>

#include "bitmap.h"
#include "device_context.h"
#include "font.h"
#include "host/gdi.h"
#include "logical_palette.h"
#include "without_throwing.h"

using platform::gdi::Bitmap;
using platform::gdi::Brush;
using platform::gdi::DibFormat;
using platform::gdi::find;
using platform::gdi::Font;
using platform::gdi::GdiObject;
using platform::gdi::LogicalPalette;
using platform::gdi::Pen;

namespace {

// A logical record (LOGFONTA, LOGBRUSH, LOGPEN): its size without a buffer, else as much as fits.
template <class Record>
int copyLogical(const Record& logical, int size, LPVOID buffer) {
  if (buffer == nullptr) return sizeof(Record);
  if (size <= 0) return 0;
  int copied = size < static_cast<int>(sizeof(Record)) ? size : static_cast<int>(sizeof(Record));
  std::memcpy(buffer, &logical, static_cast<size_t>(copied));
  return copied;
}

}  // namespace

int WINAPI GetObjectA(HANDLE handle, int size, LPVOID buffer) {
  if (auto* bitmap = find<Bitmap>(handle)) return bitmap->describe(size, buffer);
  if (auto* font = find<Font>(handle)) return copyLogical(font->logical, size, buffer);
  if (auto* brush = find<Brush>(handle)) return copyLogical(brush->logical, size, buffer);
  if (auto* pen = find<Pen>(handle)) return copyLogical(pen->logical, size, buffer);
  // A palette's record is the count of its entries.
  if (auto* palette = find<LogicalPalette>(handle)) {
    WORD count = static_cast<WORD>(palette->entries.size());
    return copyLogical(count, size, buffer);
  }
  return 0;
}


BOOL WINAPI DeleteObject(HGDIOBJ handle) {
  GdiObject* object = find<Bitmap>(handle);
  if (object == nullptr) object = find<Font>(handle);
  if (object == nullptr) object = find<Brush>(handle);
  if (object == nullptr) object = find<Pen>(handle);
  if (object == nullptr) object = find<LogicalPalette>(handle);
  if (object == nullptr) return FALSE;
  if (object->stock) return TRUE;
  // Still selected into a device context: it goes when it is deselected.
  if (object->selections > 0) {
    object->deletePending = true;
    return TRUE;
  }
  delete object;
  return TRUE;
}

// Monochrome bitmaps only; an empty one is the stock 1 x 1 bitmap.
HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* rows) {
  return platform::failingWithoutMemory<HBITMAP>(nullptr, [&]() -> HBITMAP {
    if (width < 0 || height < 0 || planes != 1 || bitsPerPixel != 1) return nullptr;
    Bitmap* bitmap = width == 0 || height == 0 ? Bitmap::stockMonochrome() : Bitmap::monochrome(width, height, rows);
    return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
  });
}

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  return platform::failingWithoutMemory<HBITMAP>(nullptr, [&]() -> HBITMAP {
    if (bits != nullptr) *bits = nullptr;
    if (dc != nullptr && find<platform::gdi::DeviceContext>(dc) == nullptr) return nullptr;
    // Colour tables of palette indices and file mappings are not supported.
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biHeight == 0 || header.biPlanes != 1) return nullptr;

    DibFormat format;
    format.width = header.biWidth;
    format.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    format.topDown = header.biHeight < 0;
    format.bitCount = header.biBitCount;
    format.compression = header.biCompression;
    // The masks follow a 40-byte header, and sit at the same place inside the larger ones.
    const auto* afterHeader = reinterpret_cast<const BYTE*>(info) + sizeof(BITMAPINFOHEADER);
    if (format.compression == BI_BITFIELDS) std::memcpy(format.masks, afterHeader, sizeof format.masks);
    WORD depth = format.bitCount;
    if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return nullptr;
    if (depth <= 8) {
      DWORD count = header.biClrUsed != 0 ? header.biClrUsed : 1u << format.bitCount;
      if (count > (1u << format.bitCount)) return nullptr;
      const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
      format.colors.assign(table, table + count);
    }
    Bitmap* bitmap = Bitmap::create(std::move(format));
    if (bitmap == nullptr) return nullptr;
    if (bits != nullptr) *bits = bitmap->bits.get();
    return reinterpret_cast<HBITMAP>(static_cast<GdiObject*>(bitmap));
  });
}
