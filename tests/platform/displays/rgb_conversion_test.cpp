// The displays' row converters against the per-pixel colour rule: every source format into
// each format they write, over areas that start and end anywhere in a row.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "rgb_conversion.h"

namespace platform::displays {
namespace {

// Converts areas of a patterned image with each row converter and checks every pixel against
// xrgbOfPixel, the rule for a single pixel. The table pairs each converter with a function that
// gives the expected output value for a colour; this one keeps the top 5, 6 and 5 bits, so
// 0x123456 becomes 0x11AA. The test crosses all sources, outputs and areas, and leaves spare bytes
// after each output row to catch writes past the end.
uint32_t rgb565Of(uint32_t xrgb) { return (xrgb >> 8 & 0xF800) | (xrgb >> 5 & 0x07E0) | (xrgb >> 3 & 0x001F); }

// Each format the converters write: its bytes a pixel, its bits that mean something, their
// value for a colour, and the converter.
const struct {
  const char* name;
  int bytes;
  // Masks the output before comparing: for XRGB8888 the top byte is ignored, while the RGBA entry
  // also checks its alpha.
  uint32_t meaningful;
  uint32_t (*of)(uint32_t xrgb);
  void (*convert)(const PixelView& view, const RECT& area, uint8_t* out, int32_t outPitch);
} screenFormats[] = {
    {"XRGB8888", 4, 0xFFFFFF, [](uint32_t xrgb) { return xrgb; },
     [](const PixelView& view, const RECT& area, uint8_t* out, int32_t pitch) {
       convertArea(view, area, PixelFormat::Xrgb8888, out, pitch);
     }},
    {"5-6-5", 2, 0xFFFF, rgb565Of,
     [](const PixelView& view, const RECT& area, uint8_t* out, int32_t pitch) {
       convertArea(view, area, PixelFormat::Rgb565, out, pitch);
     }},
    // A canvas's bytes: red, green, blue, then an opaque alpha.
    {"RGBA bytes", 4, 0xFFFFFFFF,
     [](uint32_t xrgb) { return 0xFF000000u | (xrgb & 0xFF) << 16 | (xrgb & 0xFF00) | (xrgb >> 16 & 0xFF); },
     convertAreaToRgba},
};

TEST(RowConversion, EveryFormatIntoEachScreenFormatGivesThePixelsColours) {
  static PaletteColor palette[256];
  // Red rises and green falls with the index, so no two entries share a colour.
  for (int i = 0; i < 256; ++i) palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 77, 0};
  const struct {
    const char* name;
    PixelFormat format;
    const PaletteColor* palette;
  } sources[] = {{"8-bit with a palette", PixelFormat::Indexed8, palette},
                 {"8-bit, the system palette", PixelFormat::Indexed8, nullptr},
                 {"5-6-5", PixelFormat::Rgb565, nullptr},
                 {"XRGB8888", PixelFormat::Xrgb8888, nullptr},
                 {"ARGB8888", PixelFormat::Argb8888, nullptr}};
  // The whole image, an inset 33 pixels wide starting at an odd column, and a single pixel.
  const RECT areas[] = {{0, 0, 37, 5}, {3, 1, 36, 4}, {17, 2, 18, 3}};
  const int32_t width = 37, height = 5;
  for (const auto& source : sources) {
    const int bytes = bytesPerPixel(source.format);
    std::vector<uint8_t> memory(static_cast<size_t>(width) * height * bytes);
    // 151 is odd, so any 256 successive bytes all differ: 7, 158, 53 and so on.
    for (size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<uint8_t>(i * 151 + 7);
    const PixelView view{memory.data(), width, height, width * bytes, source.format, source.palette};
    for (const auto& into : screenFormats) {
      for (const RECT& area : areas) {
        SCOPED_TRACE(std::string(source.name) + " to " + into.name + ", from column " + std::to_string(area.left));
        const int outBytes = into.bytes;
        // Eight spare bytes follow each row: 33 pixels at 2 bytes give a pitch of 74. The 0xEE
        // fill marks them as untouched.
        const int32_t outPitch = (area.right - area.left) * outBytes + 8;
        std::vector<uint8_t> out(static_cast<size_t>(outPitch) * (area.bottom - area.top), 0xEE);
        into.convert(view, area, out.data(), outPitch);
        int wrong = 0;
        for (LONG y = area.top; y < area.bottom; ++y) {
          for (LONG x = area.left; x < area.right; ++x) {
            // Starts at zero because narrower formats copy only one or two bytes into it.
            uint32_t raw = 0;
            std::memcpy(&raw, &memory[(static_cast<size_t>(y) * width + x) * bytes], bytes);
            const uint32_t colour = xrgbOfPixel(view, raw);
            uint32_t shown = 0;
            // The output starts at the area's corner, not the image's, so row and column are taken
            // relative to it.
            std::memcpy(&shown, &out[static_cast<size_t>(y - area.top) * outPitch + (x - area.left) * outBytes], outBytes);
            if ((shown & into.meaningful) != into.of(colour)) ++wrong;
          }
        }
        EXPECT_EQ(wrong, 0);
        // Looks at the first byte after the first row's last pixel.
        EXPECT_EQ(out[(area.right - area.left) * outBytes], 0xEE) << "nothing written past the area";
      }
    }
  }
}

}  // namespace
}  // namespace platform::displays
