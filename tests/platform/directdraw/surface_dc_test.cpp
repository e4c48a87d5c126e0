// GetDC and ReleaseDC: GDI drawing through the surface's device context lands in its pixels.
#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

class SurfaceDC : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

TEST_F(SurfaceDC, SetPixelThroughTheDeviceContextWritesTheSurfacesPixelValue) {
  struct Case {
    const char* name;
    DDPIXELFORMAT format;
    COLORREF color;
    uint32_t pixel;
  } cases[] = {
      {"RGB565 red", rgb565Format(), RGB(255, 0, 0), 0xF800},
      {"RGB565 pure green", rgb565Format(), RGB(0, 255, 0), 0x07E0},
      {"XRGB8888 blue-ish", xrgb8888Format(), RGB(8, 130, 206), 0x000882CE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 3, &c.format);
    HDC dc = NULL;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    ASSERT_NE(dc, (HDC)NULL);
    SetPixel(dc, 2, 1, c.color);
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(readPixels(surface.get())[1 * 4 + 2], c.pixel);
  }
}

TEST_F(SurfaceDC, OnAPalettisedSurfaceAColourBecomesTheIndexOfItsPaletteEntry) {
  PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
  IDirectDrawPalette* made = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &made, NULL), DD_OK);
  Ref<IDirectDrawPalette> palette(made);
  DDPIXELFORMAT indexed = indexed8Format();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 2, &indexed);
  ASSERT_EQ(surface->SetPalette(palette.get()), DD_OK);

  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  SetPixel(dc, 1, 0, RGB(7, 248, 3));
  SetPixel(dc, 2, 1, RGB(200, 55, 100));
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  std::vector<uint32_t> pixels = readPixels(surface.get());
  EXPECT_EQ(pixels[1], 7u);
  EXPECT_EQ(pixels[4 + 2], 200u);
}

TEST_F(SurfaceDC, GetPixelReadsWhatTheSurfaceHolds) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 2, 1, &everyFormat()[1].format);
  writePixels(surface.get(), {0x0C19, 0});
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(8, 130, 206));
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
}

TEST_F(SurfaceDC, OnlyOneDeviceContextIsOutAtATime) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  EXPECT_EQ(surface->ReleaseDC(NULL), DDERR_NODC);
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  HDC second = NULL;
  EXPECT_EQ(surface->GetDC(&second), DDERR_DCALREADYCREATED);
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  EXPECT_EQ(surface->ReleaseDC(dc), DDERR_NODC);
}

}  // namespace
}  // namespace directdraw_test
