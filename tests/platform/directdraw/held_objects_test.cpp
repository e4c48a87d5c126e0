// What a surface holds by pointer when the program releases it too far: a palette or clipper
// released to zero goes, and the surface forgets it instead of calling into freed memory.
#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

class HeldObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    if (runningOnWine()) GTEST_SKIP() << "Wine's surface keeps the freed object and calls into it";
  }
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

TEST_F(HeldObjects, APaletteReleasedToZeroIsNoLongerTheSurfaces) {
  DDPIXELFORMAT indexed = indexed8Format();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4, &indexed);
  PALETTEENTRY entries[256] = {};
  IDirectDrawPalette* palette = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, NULL), DD_OK);
  ASSERT_EQ(surface->SetPalette(palette), DD_OK);
  EXPECT_EQ(palette->Release(), 1u);
  EXPECT_EQ(palette->Release(), 0u);
  IDirectDrawPalette* attached = nullptr;
  EXPECT_EQ(surface->GetPalette(&attached), DDERR_NOPALETTEATTACHED);
  EXPECT_EQ(attached, (IDirectDrawPalette*)NULL);
  // Its pixels still draw, through the system's colours.
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
}

TEST_F(HeldObjects, AClipperReleasedToZeroIsNoLongerTheSurfaces) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(directDraw->CreateClipper(0, &clipper, NULL), DD_OK);
  ASSERT_EQ(surface->SetClipper(clipper), DD_OK);
  EXPECT_EQ(clipper->Release(), 1u);
  EXPECT_EQ(clipper->Release(), 0u);
  IDirectDrawClipper* attached = nullptr;
  EXPECT_EQ(surface->GetClipper(&attached), DDERR_NOCLIPPERATTACHED);
  // Unclipped again: a rectangle on the surface blits.
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
}

}  // namespace
}  // namespace directdraw_test
