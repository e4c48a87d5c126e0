/*
 * Tests pictures pixel by pixel and reports the first problem found on standard error, with its
 * place where there is one. A false result has therefore been printed already. The checks keep no
 * state and change no picture, so none depends on another having run.
 */
#include "art_checks.h"

#include <cstdio>

#include "sheets.h"

namespace {

// Full green without red or blue in 5-6-5: only bits 5 to 10 are set.
constexpr uint16_t key565 = 0x07E0;

}  // namespace

bool checkSize(const std::string& name, const Image& image, int width, int height) {
  if (image.width() == width && image.height() == height) return true;
  std::fprintf(stderr, "make_art: %s is %dx%d, must be %dx%d\n", name.c_str(), image.width(), image.height(), width,
               height);
  return false;
}

bool checkKeyUse(const std::string& name, const Image& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      Rgb c = image.at(x, y);
      // The exact key colour passes; what fails is a different 24-bit colour that ends up as the
      // same 16 bits.
      if (c != keyGreen && to565(c) == key565) {
        std::fprintf(stderr, "make_art: %s (%d, %d) is (%d, %d, %d), which a 16-bit display keys out\n", name.c_str(),
                     x, y, c.red, c.green, c.blue);
        return false;
      }
    }
  return true;
}

// firstRow counts from 0 and lets the caller leave upper rows untested, while the messages count
// rows and columns from 1.
bool checkCellMargins(const std::string& name, const Image& sheet, const SheetGeometry& geometry, int firstRow) {
  for (int row = firstRow; row < geometry.rows; ++row)
    for (int column = 0; column < 4; ++column) {
      int left = column * geometry.cellWidth, top = row * geometry.cellHeight;
      auto touched = [&](int x, int y) { return sheet.at(left + x, top + y) != keyGreen; };
      for (int x = 0; x < geometry.cellWidth; ++x)
        if (touched(x, 0)) {
          std::fprintf(stderr, "make_art: %s row %d column %d is cut off at the top\n", name.c_str(), row + 1,
                       column + 1);
          return false;
        }
      for (int y = 0; y < geometry.cellHeight; ++y)
        if (touched(0, y) || touched(geometry.cellWidth - 1, y)) {
          std::fprintf(stderr, "make_art: %s row %d column %d is cut off at a side\n", name.c_str(), row + 1,
                       column + 1);
          return false;
        }
    }
  return true;
}
