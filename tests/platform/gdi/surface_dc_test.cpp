// Device contexts on DirectDraw surface memory (what IDirectDrawSurface7::GetDC hands out):
// GDI's colour matching into RGB565, 32-bit and palettised pixels, copies, text and clean-up.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dib_canvas.h"
#include "pixels.h"
#include "surface_dc.h"
#include "testing/gdi_objects.h"
#include "win32.h"

namespace {

using platform::PaletteColor;
using platform::PixelFormat;
using platform::PixelView;

// Surface memory with padding bytes at the end of each row, which drawing must not touch.
struct Surface {
  // Each row is its pixels plus 6 bytes. A 4 by 3 surface in Rgb565 has a pitch of 4 * 2 + 6 = 14
  // and 42 bytes in all. The whole block starts as padding and then the pixel part of each row is
  // zeroed, so an undrawn pixel reads back as 0.
  Surface(int width, int height, PixelFormat format, const PaletteColor* palette = nullptr)
      : pitch(width * platform::bytesPerPixel(format) + 6),
        memory(static_cast<size_t>(pitch) * height, kPadding),
        view{memory.data(), width, height, pitch, format, palette} {
    for (int y = 0; y < height; ++y) std::memset(&memory[static_cast<size_t>(y) * pitch], 0, pitch - 6);
  }
  // Reads the pixel straight from memory, low byte first, so a check does not depend on GDI's own
  // reading: bytes 0x19, 0x0C in Rgb565 give 0x0C19. The caller keeps x and y on the surface.
  uint32_t raw(int x, int y) const {
    const uint8_t* p = &memory[static_cast<size_t>(y) * pitch + x * platform::bytesPerPixel(view.format)];
    switch (view.format) {
      case PixelFormat::Indexed8: return p[0];
      case PixelFormat::Rgb565: return p[0] | p[1] << 8;
      case PixelFormat::Xrgb8888:
      // The top byte is widened before its shift, because 0x80 or more shifted by 24 does not fit
      // a signed int.
      case PixelFormat::Argb8888: return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
      default: break;
    }
    return 0;
  }
  bool paddingIntact() const {
    for (int y = 0; y < view.height; ++y)
      for (int i = pitch - 6; i < pitch; ++i)
        if (memory[static_cast<size_t>(y) * pitch + i] != kPadding) return false;
    return true;
  }

  static constexpr uint8_t kPadding = 0xAB;
  // These three are initialised in the order declared here: memory's size needs pitch, and view
  // points into memory. A copied Surface would have a view of the original's memory.
  int pitch;
  std::vector<uint8_t> memory;
  PixelView view;
};

// All entries are black but three, so index 0, the value of an undrawn pixel, shows as black and a
// nearest match has few candidates.
std::vector<PaletteColor> testPalette() {
  std::vector<PaletteColor> palette(256, PaletteColor{0, 0, 0, 0});
  palette[7] = {0, 255, 0, 0};
  palette[8] = {200, 10, 10, 0};
  palette[9] = {255, 255, 255, 0};
  return palette;
}

TEST(SurfaceDC, SetPixelStoresGdisMatchOfTheColour) {
  std::vector<PaletteColor> palette = testPalette();
  struct Case {
    const char* name;
    PixelFormat format;
    COLORREF color;
    // The value expected in memory. For RGB(8, 130, 206) in Rgb565, 8 >> 3 = 1, 130 >> 2 = 32 and
    // 206 >> 3 = 25, and 1 << 11 | 32 << 5 | 25 = 0x0C19.
    uint32_t raw;
    // The colour the pixel can really hold, which both SetPixel and GetPixel must report. RGB(230,
    // 0, 0) becomes entry 8, whose squared distance is 900 + 100 + 100 = 1100, against 52900 for
    // black.
    COLORREF stored;
  } cases[] = {
      {"565 pure green", PixelFormat::Rgb565, RGB(0, 255, 0), 0x07E0, RGB(0, 255, 0)},
      {"565 truncates", PixelFormat::Rgb565, RGB(8, 130, 206), 0x0C19, RGB(8, 130, 206)},
      {"565 truncates low bits away", PixelFormat::Rgb565, RGB(15, 131, 207), 0x0C19, RGB(8, 130, 206)},
      {"32-bit", PixelFormat::Xrgb8888, RGB(0, 255, 0), 0x0000FF00, RGB(0, 255, 0)},
      {"32-bit order", PixelFormat::Xrgb8888, RGB(1, 2, 3), 0x00010203, RGB(1, 2, 3)},
      {"8-bit exact entry", PixelFormat::Indexed8, RGB(0, 255, 0), 7, RGB(0, 255, 0)},
      {"8-bit nearest entry", PixelFormat::Indexed8, RGB(230, 0, 0), 8, RGB(200, 10, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface surface(4, 3, c.format, c.format == PixelFormat::Indexed8 ? palette.data() : nullptr);
    HDC dc = platform::gdi::openSurfaceDC(surface.view);
    ASSERT_NE(dc, nullptr);
    // (3, 2) is the last pixel of the last row, so a write wider than one pixel would run into the
    // padding checked below.
    EXPECT_EQ(SetPixel(dc, 3, 2, c.color), c.stored);
    EXPECT_EQ(GetPixel(dc, 3, 2), c.stored);
    EXPECT_EQ(surface.raw(3, 2), c.raw);
    EXPECT_EQ(surface.raw(2, 2), 0u);
    EXPECT_TRUE(surface.paddingIntact());
    platform::gdi::closeSurfaceDC(dc);
  }
}

TEST(SurfaceDC, GetPixelReads565WithBitReplication) {
  Surface surface(1, 1, PixelFormat::Rgb565);
  surface.memory[0] = 0x19;
  surface.memory[1] = 0x0C;
  HDC dc = platform::gdi::openSurfaceDC(surface.view);
  // The bytes make 0x0C19, with fields 1, 32 and 25. Repeating each field's high bits below it
  // gives 8 | 0 = 8, 128 | 2 = 130 and 200 | 6 = 206.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(8, 130, 206));
  // Column 1 is just past a surface one pixel wide.
  EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
  platform::gdi::closeSurfaceDC(dc);
}

TEST(SurfaceDC, PaletteChangesShowAndNoPaletteMeansTheSystemColours) {
  std::vector<PaletteColor> palette = testPalette();
  Surface withPalette(1, 1, PixelFormat::Indexed8, palette.data());
  withPalette.memory[0] = 8;
  HDC dc = platform::gdi::openSurfaceDC(withPalette.view);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(200, 10, 10));
  // The view holds a pointer to these entries, so the open DC must look the colour up anew instead
  // of keeping the one it read before.
  palette[8] = {1, 2, 3, 0};
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));
  platform::gdi::closeSurfaceDC(dc);

  // The system palette's reserved colours sit at 0-9 and 246-255.
  Surface withoutPalette(1, 1, PixelFormat::Indexed8);
  dc = platform::gdi::openSurfaceDC(withoutPalette.view);
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(withoutPalette.raw(0, 0), 249u);
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
  EXPECT_EQ(withoutPalette.raw(0, 0), 255u);
  platform::gdi::closeSurfaceDC(dc);
}

TEST(SurfaceDC, StretchBltOfPureGreenFills565WithItsValue) {
  DibCanvas green(2, 2, 24);
  ASSERT_TRUE(green.valid());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) SetPixel(green.dc, x, y, RGB(0, 255, 0));
  // 7 by 5 is no whole multiple of 2 by 2, but with a source of one colour every destination pixel
  // has the same answer, however the columns are shared out.
  Surface surface(7, 5, PixelFormat::Rgb565);
  HDC dc = platform::gdi::openSurfaceDC(surface.view);
  ASSERT_TRUE(StretchBlt(dc, 0, 0, 7, 5, green.dc, 0, 0, 2, 2, SRCCOPY));
  platform::gdi::closeSurfaceDC(dc);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(surface.raw(x, y), 0x07E0u) << x << "," << y;
  EXPECT_TRUE(surface.paddingIntact());
}

// Far beyond what the platform's coordinates allow: only the part on the surface is worked out.
TEST(SurfaceDC, StretchBltOverTheWholeCoordinateRangeIsClipped) {
  DibCanvas source(2, 1, 32);
  SetPixel(source.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(source.dc, 1, 0, RGB(0, 0, 255));
  Surface surface(4, 1, PixelFormat::Rgb565);
  HDC dc = platform::gdi::openSurfaceDC(surface.view);
  // The middle of the copy falls between surface columns 1 and 2.
  ASSERT_TRUE(StretchBlt(dc, -1000000000, 0, 2000000004, 1, source.dc, 0, 0, 2, 1, SRCCOPY));
  platform::gdi::closeSurfaceDC(dc);
  // The copy runs from -1000000000 to 1000000004, so its middle is x = 2: columns 0 and 1 take the
  // red source pixel, columns 2 and 3 the blue one.
  EXPECT_EQ(surface.raw(0, 0), 0xF800u);
  EXPECT_EQ(surface.raw(1, 0), 0xF800u);
  EXPECT_EQ(surface.raw(2, 0), 0x001Fu);
  EXPECT_EQ(surface.raw(3, 0), 0x001Fu);
}

TEST(SurfaceDC, StretchBltFromASurfaceIntoADibSection) {
  Surface surface(2, 1, PixelFormat::Rgb565);
  surface.memory[0] = 0x19;
  surface.memory[1] = 0x0C;  // 0x0C19
  HDC source = platform::gdi::openSurfaceDC(surface.view);
  DibCanvas copy(4, 2, 32);
  ASSERT_TRUE(StretchBlt(copy.dc, 0, 0, 4, 2, source, 0, 0, 2, 1, SRCCOPY));
  // Each source column covers two columns of the copy, so x = 1 still shows the first pixel and x
  // = 2 the second, which was left at 0.
  EXPECT_EQ(GetPixel(copy.dc, 1, 1), RGB(8, 130, 206));
  EXPECT_EQ(GetPixel(copy.dc, 2, 0), RGB(0, 0, 0));
  platform::gdi::closeSurfaceDC(source);
}

TEST(SurfaceDC, TextLandsInTheSurfaceAndTheFontOutlivesTheDC) {
  // Counted before the DC and the font exist, so the equal count at the end shows that both were
  // released.
  size_t before = platform::testing::liveGdiObjectCount();
  Surface surface(80, 20, PixelFormat::Rgb565);
  HDC dc = platform::gdi::openSurfaceDC(surface.view);
  HFONT font = CreateFontA(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(dc, font);
  SetBkColor(dc, RGB(0, 0, 255));
  SetTextColor(dc, RGB(255, 255, 255));
  SIZE extent = {};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "Hi", 2, &extent));
  ASSERT_TRUE(TextOutA(dc, 0, 0, "Hi", 2));
  platform::gdi::closeSurfaceDC(dc);  // the font stays selected until the DC goes
  int white = 0, blue = 0;
  for (int y = 0; y < extent.cy; ++y) {
    for (int x = 0; x < extent.cx; ++x) {
      white += surface.raw(x, y) == 0xFFFF;
      blue += surface.raw(x, y) == 0x001F;
    }
  }
  // Just the exact text and background values are counted. A smoothed edge pixel falls in neither,
  // and the limits are loose because glyph shapes differ between platforms.
  EXPECT_GT(white, 5);
  EXPECT_GT(blue, white);
  // The first column right of the extent is still undrawn: the opaque background ends where the
  // measured text does.
  EXPECT_EQ(surface.raw(extent.cx, 0), 0u);
  LOGFONTA logical = {};
  // Closing the DC must deselect the font without deleting it, so the handle still answers here
  // and can be deleted by its owner.
  EXPECT_EQ(GetObjectA(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(platform::testing::liveGdiObjectCount(), before);
}

TEST(SurfaceDC, OnlySurfaceDCsAreClosedAndNoMemoryGivesNoDC) {
  PixelView empty = {nullptr, 4, 4, 8, PixelFormat::Rgb565, nullptr};
  // The size and pitch are plausible (4 * 2 = 8), so the null memory pointer is what has to be
  // refused.
  EXPECT_EQ(platform::gdi::openSurfaceDC(empty), nullptr);
  HDC memory = CreateCompatibleDC(nullptr);
  // A memory DC did not come from openSurfaceDC, so closing it here must do nothing and leave it
  // for DeleteDC.
  platform::gdi::closeSurfaceDC(memory);
  EXPECT_EQ(GetBkMode(memory), OPAQUE);  // still alive
  EXPECT_TRUE(DeleteDC(memory));
}

}  // namespace
