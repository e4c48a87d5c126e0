// A full-screen program of the time, whole, on IDirectDraw4 at 640 x 480 x 8: a primary with a
// back buffer, a palette on the primary animated with SetEntries each frame, colour fills,
// BltFast with a source key, Flip. Each frame is read back from the front and compared with a
// frame composed by hand, and the palette with the colour the frame gave it.
#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

constexpr int kSprite = 16;
constexpr BYTE kGround = 1, kKey = 0, kInk = 5;

TEST(PaletteProgram, EachFrameShowsTheFillTheKeyedSpriteAndItsAnimatedColour) {
  HWND window = makePopupWindow(0, 0, 640, 480);
  IDirectDraw* first = nullptr;
  ASSERT_EQ(DirectDrawCreate(NULL, &first, NULL), DD_OK);
  IDirectDraw4* directDraw = nullptr;
  ASSERT_EQ(first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&directDraw)), S_OK);
  first->Release();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  if (directDraw->SetDisplayMode(640, 480, 8, 0, 0) != DD_OK) {
    directDraw->Release();
    DestroyWindow(window);
    // Wine on the test session's 16-bit X screen cannot switch modes; in a virtual desktop
    // (wine explorer /desktop=NAME,800x600 the test program) it can, and the test passes.
    GTEST_SKIP() << "the display does not switch to 640 x 480 x 8";
  }
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  description.dwBackBufferCount = 1;
  IDirectDrawSurface4* front = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &front, NULL), DD_OK);
  DDSCAPS2 backCaps = {DDSCAPS_BACKBUFFER, 0, 0, {0}};
  IDirectDrawSurface4* back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&backCaps, &back), DD_OK);
  PALETTEENTRY colors[256] = {};
  for (int i = 0; i < 256; ++i) colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0, 0};
  IDirectDrawPalette* palette = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, colors, &palette, NULL), DD_OK);
  ASSERT_EQ(front->SetPalette(palette), DD_OK);

  description = {};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  description.dwWidth = kSprite;
  description.dwHeight = kSprite;
  IDirectDrawSurface4* sprite = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &sprite, NULL), DD_OK);
  DDBLTFX fill = {};
  fill.dwSize = sizeof fill;
  fill.dwFillColor = kKey;
  ASSERT_EQ(sprite->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
  RECT square = {4, 4, 12, 12};
  fill.dwFillColor = kInk;
  ASSERT_EQ(sprite->Blt(&square, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
  DDCOLORKEY key = {kKey, kKey};
  ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);

  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    PALETTEENTRY animated = {static_cast<BYTE>(40 * frame), 10, 200, 0};
    ASSERT_EQ(palette->SetEntries(0, kGround, 1, &animated), DD_OK);
    fill.dwFillColor = kGround;
    ASSERT_EQ(back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
    DWORD x = 100 + 20 * frame, y = 50;
    ASSERT_EQ(back->BltFast(x, y, sprite, NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);

    DDSURFACEDESC2 locked = {};
    locked.dwSize = sizeof locked;
    ASSERT_EQ(front->Lock(NULL, &locked, DDLOCK_WAIT | DDLOCK_READONLY, NULL), DD_OK);
    int wrong = 0;
    for (int row = 0; row < 480; ++row) {
      const BYTE* pixels = static_cast<const BYTE*>(locked.lpSurface) + row * locked.lPitch;
      for (int column = 0; column < 640; ++column) {
        bool ink = column >= static_cast<int>(x) + 4 && column < static_cast<int>(x) + 12 &&
                   row >= static_cast<int>(y) + 4 && row < static_cast<int>(y) + 12;
        if (pixels[column] != (ink ? kInk : kGround)) ++wrong;
      }
    }
    front->Unlock(NULL);
    EXPECT_EQ(wrong, 0);
    PALETTEENTRY shown = {};
    ASSERT_EQ(palette->GetEntries(0, kGround, 1, &shown), DD_OK);
    EXPECT_EQ(shown.peRed, animated.peRed);
    EXPECT_EQ(shown.peBlue, animated.peBlue);
  }
  sprite->Release();
  palette->Release();
  back->Release();
  front->Release();
  directDraw->RestoreDisplayMode();
  directDraw->Release();
  DestroyWindow(window);
}

}  // namespace
}  // namespace directdraw_test
