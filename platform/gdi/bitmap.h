// A GDI bitmap: a device-independent section in one of the DIB formats, rows DWORD aligned;
// or the section a DirectDraw surface's DC draws on, over the surface's own memory and pitch.
#pragma once

#include <memory>
#include <vector>

#include "canvas.h"
#include "gdi_object.h"
#include "host/gdi.h"
#include "pixels.h"

namespace platform::gdi {

struct DibFormat {
  int32_t width = 0;
  int32_t height = 0;  // always positive; rows run as `topDown` says
  bool topDown = false;
  uint16_t bitCount = 0;
  DWORD compression = BI_RGB;  // BI_RGB or BI_BITFIELDS
  DWORD masks[3] = {};         // red, green, blue (BI_BITFIELDS)
  std::vector<RGBQUAD> colors;  // at most 2^bitCount entries, for up to 8 bits

  int32_t stride() const { return static_cast<int32_t>((static_cast<int64_t>(width) * bitCount + 31) / 32 * 4); }
  // Bytes of pixel memory, or -1 when the format is not one a DIB section can have.
  // Sizes beyond 2 GiB are refused, as biSizeImage's range is.
  int64_t imageSize() const;
};

struct FreeBits {
  bool owned = true;  // false for memory lent by a surface
  void operator()(uint8_t* bits) const;
};
using BitsPointer = std::unique_ptr<uint8_t[], FreeBits>;

class Bitmap : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Bitmap;

  // Zero-filled; null when the format is invalid. Memory that cannot be had is std::bad_alloc,
  // as for every object the calls make: the call turns it into its own failure.
  static Bitmap* create(DibFormat format);
  // A top-down section over `bits`, `rowBytes` from row to row; the memory stays its owner's.
  // For up to 8 bits its colours are `liveColors` (256 entries, read as they change) until
  // the program sets its own.
  static Bitmap* onMemory(DibFormat format, uint8_t* bits, int32_t rowBytes, const PaletteColor* liveColors);
  // The memory DC's initial 1 x 1 monochrome bitmap.
  static Bitmap* stockMonochrome();
  // A monochrome device bitmap (CreateBitmap's), its rows from `rows` (WORD aligned, 1 white)
  // or blank; null when its memory cannot be had.
  static Bitmap* monochrome(int32_t width, int32_t height, const void* rows);

  const DibFormat format;
  const BitsPointer bits;
  const int32_t rowBytes;

  // A device bitmap, not a section: copied to a colour DC its black takes the DC's text colour
  // and its white the background colour; a colour copied onto it is white where it is the
  // source DC's background colour, black elsewhere.
  bool monochromeDevice() const { return device; }

  Canvas canvas() const;
  // BITMAP, or DIBSECTION when `size` has room for it; returns the bytes written.
  int describe(int size, void* buffer) const;
  // Entries of the colour table from `start` on: 2^bitCount of them, black past those given.
  UINT readColors(UINT start, UINT count, RGBQUAD* colors) const;
  UINT writeColors(UINT start, UINT count, const RGBQUAD* colors);

 private:
  Bitmap(DibFormat format, BitsPointer bits, int32_t rowBytes, bool stock, bool device = false);

  const bool device;
  size_t colorCount() const;
  RGBQUAD color(UINT index) const;

  // The colour table: the live colours, else one the program set, else the format's.
  const PaletteColor* liveColors = nullptr;
  std::vector<RGBQUAD> setColors;
};

}  // namespace platform::gdi
