// DirectDrawCreateEx, cooperative levels, display modes, surface creation and who holds
// references on the DirectDraw object.
#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

TEST(DirectDrawCreate, GivesANewObjectWithOneReference) {
  IDirectDraw7* directDraw = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL), DD_OK);
  ASSERT_NE(directDraw, nullptr);
  // AddRef and Release return the count after the change, so the answers 2, 1 and 0 together show
  // that creation left exactly one reference. The last Release destroys the object, and the
  // pointer is dead from there on.
  EXPECT_EQ(directDraw->AddRef(), 2u);
  EXPECT_EQ(directDraw->Release(), 1u);
  EXPECT_EQ(directDraw->Release(), 0u);
}

TEST(DirectDrawCreate, RefusesOtherInterfacesAndAggregation) {
  GUID otherInterface = IID_IDirectDraw7;
  // Flipping the lowest bit of Data1 gives an identifier that differs from IID_IDirectDraw7 in a
  // single bit, so the refusal must come from comparing the identifier itself.
  otherInterface.Data1 ^= 1;
  // A non-null marker tells a pointer that was left alone from one that was overwritten with null.
  // The two refusals differ in just this: a wrong interface leaves the output as it was, an outer
  // object sets it to null.
  void* const untouched = reinterpret_cast<void*>(1);
  struct Case {
    const char* name;
    const GUID* iid;
    bool aggregate;
    HRESULT expected;
    void* made;
  } cases[] = {
      {"another interface", &otherInterface, false, DDERR_INVALIDPARAMS, untouched},
      {"an outer object", &IID_IDirectDraw7, true, CLASS_E_NOAGGREGATION, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again on each pass, because the aggregation case overwrites it with null.
    void* made = untouched;
    // Never called: an outer object is refused before anything is made.
    IUnknown* outerObject = c.aggregate ? reinterpret_cast<IUnknown*>(&made) : NULL;
    EXPECT_EQ(DirectDrawCreateEx(NULL, &made, *c.iid, outerObject), c.expected);
    EXPECT_EQ(made, c.made);
  }
}

TEST(DirectDrawCreate, RefusesADeviceThatIsNotTheDefaultDisplay) {
  if (runningOnWine()) GTEST_SKIP() << "Wine takes any device GUID for the default display";
  // A made-up identifier that stands for no display device. A null device pointer, as the other
  // tests pass, asks for the default display instead.
  GUID device = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  void* made = nullptr;
  EXPECT_EQ(DirectDrawCreateEx(&device, &made, IID_IDirectDraw7, NULL), DDERR_INVALIDDIRECTDRAWGUID);
  EXPECT_EQ(made, nullptr);
}

TEST(CooperativeLevel, RefusesFlagsThatDoNotMakeALevelAndExclusiveWithoutAWindow) {
  HWND window = makePopupWindow(0, 0, 800, 600);
  // The table pins down which flags form a level. Full screen and exclusive are accepted only
  // together and with a window, while DDSCL_NORMAL stands alone or beside DDSCL_FULLSCREEN and
  // needs no window. Adding DDSCL_EXCLUSIVE to DDSCL_NORMAL is refused even though a window is
  // given.
  struct Case {
    const char* name;
    HWND window;
    DWORD flags;
    HRESULT expected;
  } cases[] = {
      {"exclusive full screen without a window", NULL, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
      {"exclusive without full screen", window, DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
      {"full screen without exclusive", window, DDSCL_FULLSCREEN, DDERR_INVALIDPARAMS},
      {"no level at all", window, 0, DDERR_INVALIDPARAMS},
      {"normal without a window", NULL, DDSCL_NORMAL, DD_OK},
      {"normal with the window", window, DDSCL_NORMAL, DD_OK},
      {"normal full screen", window, DDSCL_NORMAL | DDSCL_FULLSCREEN, DD_OK},
      {"normal with exclusive", window, DDSCL_NORMAL | DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new object, so a level accepted in one case cannot influence the
    // next.
    IDirectDraw7* directDraw = nullptr;
    ASSERT_EQ(DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL), DD_OK);
    // EXPECT rather than ASSERT lets a failing case go on to the Release below and to the
    // remaining cases.
    EXPECT_EQ(directDraw->SetCooperativeLevel(c.window, c.flags), c.expected);
    directDraw->Release();
  }
  DestroyWindow(window);
}

TEST(CooperativeLevel, IsNeededBeforeSurfacesAndPalettes) {
  IDirectDraw7* directDraw = nullptr;
  // The object is made by hand because makeDirectDraw() returns one on which other tests create
  // surfaces at once, with no level set in between. This test needs an object that has no level
  // yet.
  ASSERT_EQ(DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL), DD_OK);
  DDSURFACEDESC2 description = offscreenDescription(8, 8);
  IDirectDrawSurface7* surface = nullptr;
  EXPECT_EQ(directDraw->CreateSurface(&description, &surface, NULL), DDERR_NOCOOPERATIVELEVELSET);
  // DDPCAPS_8BIT makes CreatePalette take a table of 256 entries, so a full array is passed
  // although the call is expected to fail.
  PALETTEENTRY entries[256] = {};
  IDirectDrawPalette* palette = nullptr;
  EXPECT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, NULL), DDERR_NOCOOPERATIVELEVELSET);
  directDraw->Release();
}

TEST(DisplayMode, AModeTheAdapterLacksIsRefusedAndTheScreenKeepsItsSize) {
  HWND window = makePopupWindow(0, 0, 800, 600);
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  // Measured after the exclusive level is taken and before a mode is asked for, so the comparisons
  // in the loop show the effect of SetDisplayMode alone.
  int width = GetSystemMetrics(SM_CXSCREEN);
  struct Case {
    const char* name;
    DWORD width, height, bits;
  } cases[] = {{"odd size", 801, 599, 16}, {"24 bits", 800, 600, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two zeros leave the refresh rate to the driver and pass no flags. DDERR_UNSUPPORTED is
    // defined as E_NOTIMPL, so the Wine expectation below is the same value under its DirectDraw
    // name.
    HRESULT result = directDraw->SetDisplayMode(c.width, c.height, c.bits, 0, 0);
    // Wine answers E_NOTIMPL for a mode its X server lacks.
    EXPECT_EQ(result, runningOnWine() ? DDERR_UNSUPPORTED : DDERR_INVALIDMODE);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width);
  }
  // The exclusive level was taken with this window, so it is given up before the window is
  // destroyed.
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  DestroyWindow(window);
}

TEST(DisplayMode, GivingTheDisplayBackRestoresTheScreenSize) {
  HWND window = makePopupWindow(0, 0, 800, 600);
  // The desktop size has to be read before the mode changes, since it is what the end of the test
  // compares with.
  int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
  int desktopHeight = GetSystemMetrics(SM_CYSCREEN);
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  // The object is still alive and RestoreDisplayMode is not called, so the return to the desktop
  // size below must come from leaving the exclusive level.
  ASSERT_EQ(directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL), DD_OK);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), desktopWidth);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), desktopHeight);
  DestroyWindow(window);
}

TEST(SurfaceCreation, RefusesIncompleteDescriptions) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDSURFACEDESC2 wrongSize = offscreenDescription(8, 8);
  // Four bytes short of the real structure, with the other fields left valid, so dwSize is the one
  // reason to refuse it.
  wrongSize.dwSize = sizeof wrongSize - 4;
  DDSURFACEDESC2 noHeight = offscreenDescription(8, 8);
  // Only the flag is cleared and dwHeight is not touched. A field counts when its flag is set, so
  // the height is missing whatever the field holds.
  noHeight.dwFlags &= ~DDSD_HEIGHT;
  DDSURFACEDESC2 noWidth = offscreenDescription(8, 8);
  noWidth.dwFlags &= ~DDSD_WIDTH;
  DDSURFACEDESC2 zeroWidth = offscreenDescription(0, 8);
  // This description is complete: the same flags, count and capabilities make a chain at the
  // exclusive level in the queries tests. The refusal here therefore comes from the level, and it
  // has its own error code.
  DDSURFACEDESC2 chainInNormalMode{};
  chainInNormalMode.dwSize = sizeof chainInNormalMode;
  chainInNormalMode.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  chainInNormalMode.dwBackBufferCount = 1;
  chainInNormalMode.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  struct Case {
    const char* name;
    DDSURFACEDESC2* description;
    HRESULT expected;
  } cases[] = {
      {"wrong dwSize", &wrongSize, DDERR_INVALIDPARAMS},
      {"no height", &noHeight, DDERR_INVALIDPARAMS},
      {"no width", &noWidth, DDERR_INVALIDPARAMS},
      {"zero width", &zeroWidth, DDERR_INVALIDPARAMS},
      {"flipping chain at the normal level", &chainInNormalMode, DDERR_NOEXCLUSIVEMODE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(c.description, &surface, NULL), c.expected);
    EXPECT_EQ(surface, nullptr);
  }
}

TEST(SurfaceCreation, EachFormatIsDescribedWithItsMasks) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    // Seven pixels is an odd width, so a row may need padding to reach the driver's alignment, and
    // mixing up width and height would show.
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 7, 3, &format.format);
    ASSERT_TRUE(surface);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    ASSERT_EQ(surface->GetSurfaceDesc(&description), DD_OK);
    // The flags are compared through this mask, so a driver may describe more than these fields
    // without failing the test.
    const DWORD described = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    EXPECT_EQ(description.dwFlags & described, described);
    EXPECT_EQ(description.dwWidth, 7u);
    EXPECT_EQ(description.dwHeight, 3u);
    // The pitch counts bytes and may include padding, hence a lower bound. At 16 bits per pixel a
    // row of 7 needs at least 7 * 16 / 8 = 14 bytes.
    EXPECT_GE(description.lPitch, static_cast<LONG>(7 * format.format.dwRGBBitCount / 8));
    EXPECT_NE(description.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN, 0u);
    EXPECT_EQ(description.ddpfPixelFormat.dwFlags, format.format.dwFlags);
    EXPECT_EQ(description.ddpfPixelFormat.dwRGBBitCount, format.format.dwRGBBitCount);
    EXPECT_EQ(description.ddpfPixelFormat.dwRBitMask, format.format.dwRBitMask);
    EXPECT_EQ(description.ddpfPixelFormat.dwGBitMask, format.format.dwGBitMask);
    EXPECT_EQ(description.ddpfPixelFormat.dwBBitMask, format.format.dwBBitMask);
    EXPECT_EQ(description.ddpfPixelFormat.dwRGBAlphaBitMask, format.format.dwRGBAlphaBitMask);
  }
}

TEST(References, SurfacesAndPalettesHoldTheirDirectDrawObjectAndClippersDoNot) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  // The later counts are given relative to this one. It must be 1, since the Ref is the sole
  // holder so far.
  ULONG alone = referencesHeld(directDraw.get());
  EXPECT_EQ(alone, 1u);
  {
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
    // The count goes from 1 to 2 with the surface and to 3 with the palette, then stays at 3 when
    // the clipper is made.
    EXPECT_EQ(referencesHeld(directDraw.get()), alone + 1);
    PALETTEENTRY entries[256] = {};
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, NULL), DD_OK);
    EXPECT_EQ(referencesHeld(directDraw.get()), alone + 2);
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(directDraw->CreateClipper(0, &clipper, NULL), DD_OK);
    EXPECT_EQ(referencesHeld(directDraw.get()), alone + 2);
    EXPECT_EQ(clipper->Release(), 0u);
    EXPECT_EQ(palette->Release(), 0u);
  }
  // The palette was released by hand and the surface by its Ref at the end of the block, so both
  // references they held on the object must be gone.
  EXPECT_EQ(referencesHeld(directDraw.get()), alone);
}

}  // namespace
}  // namespace directdraw_test
