// The off-screen pixel formats beyond the displays' own that programs ask for: each is made,
// described back, locked, filled, drawn on through its DC and copied with and without a key.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// Puts small surfaces in 16-bit and 32-bit RGB layouts through description, fill, GDI drawing and
// copies. One table drives both tests: each entry carries the masks to ask for, a raw pixel value
// and the colour GDI should read from it. Values are compared raw, so a layout that swapped
// channels or lost alpha bits would fail. Layouts Wine refuses are passed over there while the
// rest still run.
DDPIXELFORMAT maskedFormat(DWORD bits, DWORD red, DWORD green, DWORD blue, DWORD alpha) {
  DDPIXELFORMAT format;
  std::memset(&format, 0, sizeof format);
  format.dwSize = sizeof format;
  // A zero alpha mask means the format has no alpha: the flag is left out, and the description
  // read back must lack it too.
  format.dwFlags = DDPF_RGB | (alpha ? DDPF_ALPHAPIXELS : 0);
  format.dwRGBBitCount = bits;
  format.dwRBitMask = red;
  format.dwGBitMask = green;
  format.dwBBitMask = blue;
  format.dwRGBAlphaBitMask = alpha;
  return format;
}

struct OffscreenFormat {
  const char* name;
  DDPIXELFORMAT format;
  uint32_t fill;         // a value with every channel and no unused bit
  COLORREF shown;        // what GDI reads of `fill`, channels widened by bit replication
  bool wineRefuses;      // Wine's DirectDraw has no such surfaces
};

// Worked for 0x5678 in 5-5-5: red is 21, green 19 and blue 24. Repeating the top bits widens 21 to
// 21 * 8 + 21 / 4 = 173, and the others to 156 and 198. With 4 bits a digit is doubled, 6 becoming
// 0x66. Setting the alpha bit, as in 0xD678, leaves the colour unchanged, since a COLORREF has no
// alpha.
const OffscreenFormat kFormats[] = {
    {"X1R5G5B5", maskedFormat(16, 0x7C00, 0x03E0, 0x001F, 0), 0x5678, RGB(173, 156, 198), false},
    {"A1R5G5B5", maskedFormat(16, 0x7C00, 0x03E0, 0x001F, 0x8000), 0xD678, RGB(173, 156, 198), false},
    {"X4R4G4B4", maskedFormat(16, 0x0F00, 0x00F0, 0x000F, 0), 0x0678, RGB(0x66, 0x77, 0x88), false},
    {"A4R4G4B4", maskedFormat(16, 0x0F00, 0x00F0, 0x000F, 0xF000), 0x5678, RGB(0x66, 0x77, 0x88), false},
    {"A8B8G8R8", maskedFormat(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000), 0x80123456, RGB(0x56, 0x34, 0x12),
     true},
    {"X8B8G8R8", maskedFormat(32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0), 0x00123456, RGB(0x56, 0x34, 0x12), true},
};

class OffscreenFormats : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

TEST_F(OffscreenFormats, EachIsMadeDescribedFilledAndDrawnOn) {
  for (const OffscreenFormat& c : kFormats) {
    SCOPED_TRACE(c.name);
    if (c.wineRefuses && runningOnWine()) continue;  // Wine answers DDERR_INVALIDPIXELFORMAT
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 3, 2, &c.format);
    ASSERT_TRUE(surface);
    DDSURFACEDESC2 description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = sizeof description;
    ASSERT_EQ(surface->GetSurfaceDesc(&description), DD_OK);
    const DDPIXELFORMAT& described = description.ddpfPixelFormat;
    EXPECT_EQ(described.dwFlags, c.format.dwFlags);
    EXPECT_EQ(described.dwRGBBitCount, c.format.dwRGBBitCount);
    EXPECT_EQ(described.dwRBitMask, c.format.dwRBitMask);
    EXPECT_EQ(described.dwGBitMask, c.format.dwGBitMask);
    EXPECT_EQ(described.dwBBitMask, c.format.dwBBitMask);
    EXPECT_EQ(described.dwRGBAlphaBitMask, c.format.dwRGBAlphaBitMask);
    // Three pixels need 6 bytes at 16 bits and 12 at 32; padding may make the row longer.
    EXPECT_GE(description.lPitch, static_cast<LONG>(3 * c.format.dwRGBBitCount / 8));

    DDBLTFX effects;
    std::memset(&effects, 0, sizeof effects);
    effects.dwSize = sizeof effects;
    effects.dwFillColor = c.fill;
    ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
    EXPECT_EQ(readPixels(surface.get()), std::vector<uint32_t>(6, c.fill));

    HDC dc = NULL;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    // Reads the last pixel of the second row, which GDI finds only if it uses the surface's pitch.
    EXPECT_EQ(GetPixel(dc, 2, 1), c.shown);
    SetPixel(dc, 0, 0, RGB(255, 0, 0));
    SetPixel(dc, 1, 0, RGB(0, 0, 255));
    // The surface stays locked while its DC is out, so the DC goes back before the pixels are
    // read.
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
    std::vector<uint32_t> pixels = readPixels(surface.get());
    // GDI writes the colour channels and leaves alpha clear.
    EXPECT_EQ(pixels[0], c.format.dwRBitMask);
    // Full blue sets each bit of the blue field, so the raw value equals the mask, for example
    // 0x001F in 5-5-5. A swap of red and blue would show here.
    EXPECT_EQ(pixels[1], c.format.dwBBitMask);
  }
}

TEST_F(OffscreenFormats, SameFormatCopiesKeepValuesAndKeysLeaveTheirPixelOut) {
  for (const OffscreenFormat& c : kFormats) {
    SCOPED_TRACE(c.name);
    if (c.wineRefuses && runningOnWine()) continue;  // Wine answers DDERR_INVALIDPIXELFORMAT
    Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw.get(), 3, 1, &c.format);
    Ref<IDirectDrawSurface7> frame = makeSurface(directDraw.get(), 3, 1, &c.format);
    ASSERT_TRUE(sprite && frame);
    // The middle pixel equals the key, while the frame's 7 occurs nowhere in the sprite, so a
    // pixel left out can be told from one copied.
    writePixels(sprite.get(), {c.fill, 2, 3});
    writePixels(frame.get(), {7, 7, 7});
    DDCOLORKEY key = {2, 2};
    ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    ASSERT_EQ(frame->Blt(NULL, sprite.get(), NULL, DDBLT_KEYSRC | DDBLT_WAIT, NULL), DD_OK);
    EXPECT_EQ(readPixels(frame.get()), (std::vector<uint32_t>{c.fill, 7, 3}));
    // The key is still set on the sprite, but without DDBLTFAST_SRCCOLORKEY it is ignored, and the
    // 2 now replaces the 7.
    ASSERT_EQ(frame->BltFast(0, 0, sprite.get(), NULL, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(readPixels(frame.get()), (std::vector<uint32_t>{c.fill, 2, 3}));
  }
}

}  // namespace
}  // namespace directdraw_test
