// A GDI bitmap: a device-independent section in one of the DIB formats, rows DWORD aligned.
#pragma once

#include <memory>
#include <vector>

#include "canvas.h"
#include "gdi_object.h"
#include "host/gdi.h"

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
  void operator()(uint8_t* bits) const;
};
using BitsPointer = std::unique_ptr<uint8_t[], FreeBits>;

class Bitmap : public GdiObject {
 public:
  static constexpr ObjectKind objectKind = ObjectKind::Bitmap;

  // Zero-filled; null when the format is invalid or its memory cannot be had.
  static Bitmap* create(DibFormat format);
  // The memory DC's initial 1 x 1 monochrome bitmap.
  static Bitmap* stockMonochrome();

  const DibFormat format;
  const BitsPointer bits;

  Canvas canvas() const;
  // BITMAP, or DIBSECTION when `size` has room for it; returns the bytes written.
  int describe(int size, void* buffer) const;

 private:
  Bitmap(DibFormat format, BitsPointer bits, bool stock);
};

}  // namespace platform::gdi
