/*
 * Converts an image to RGBA and hands it to libpng's simplified writer, giving key-green pixels
 * zero alpha and leaving the others opaque.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool writePng(const std::string& path, const Image& image) {
  std::vector<png_byte> pixels;
  pixels.reserve(static_cast<size_t>(image.width()) * image.height() * 4);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      Rgb c = image.at(x, y);
      bool clear = c == keyGreen;
      // Transparent pixels are black, so nothing green bleeds in where a viewer filters.
      pixels.insert(pixels.end(), {clear ? png_byte{0} : c.red, clear ? png_byte{0} : c.green,
                                   clear ? png_byte{0} : c.blue, clear ? png_byte{0} : png_byte{255}});
    }
  // libpng needs the structure zeroed and its version set before the call.
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width());
  header.height = static_cast<png_uint_32>(image.height());
  header.format = PNG_FORMAT_RGBA;
  // The zeros ask for no conversion to 8 bits and for tightly packed rows; the null means no
  // colour map.
  if (!png_image_write_to_file(&header, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "make_art: cannot write %s: %s\n", path.c_str(), header.message);
    return false;
  }
  return true;
}
