/*
 * Builds the whole bitmap in memory, file header, info header, then pixels, and saves it in one
 * call whose result it returns.
 */
#include "bmp_file.h"

#include "byte_writer.h"

bool writeBmp(const std::string& path, const Image& image) {
  constexpr uint32_t headersSize = 14 + 40;
  // Rows are padded to a multiple of 4 bytes, as the format requires. A width of 5 gives 15 bytes
  // of colour and a stride of 16.
  uint32_t stride = (static_cast<uint32_t>(image.width()) * 3 + 3) & ~3u;
  uint32_t pixelBytes = stride * static_cast<uint32_t>(image.height());

  ByteWriter bmp;
  bmp.put8('B');
  bmp.put8('M');
  bmp.put32(headersSize + pixelBytes);
  bmp.put32(0);
  bmp.put32(headersSize);
  bmp.put32(40);
  bmp.put32(static_cast<uint32_t>(image.width()));
  bmp.put32(static_cast<uint32_t>(image.height()));  // positive: bottom-up
  bmp.put16(1);
  bmp.put16(24);
  bmp.put32(0);  // BI_RGB
  bmp.put32(pixelBytes);
  bmp.put32(2835);  // 72 dpi
  bmp.put32(2835);
  bmp.put32(0);
  bmp.put32(0);
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      Rgb c = image.at(x, y);
      bmp.put8(c.blue);
      bmp.put8(c.green);
      bmp.put8(c.red);
    }
    bmp.putZeros(stride - static_cast<uint32_t>(image.width()) * 3);
  }
  return bmp.save(path);
}
