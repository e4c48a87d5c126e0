/*
 * Checks how Picture holds a DirectDraw surface, turns a GDI colour into that surface's raw value
 * and sets a source key from it. The conversion borrows the top-left pixel, so the fixture plants
 * a known value there and tests look for it again afterwards. Where a test needs a surface that
 * answers differently, it wraps the fixture's surface and has a second Picture adopt the wrapper,
 * so that both work on the same pixels. The last tests cover a picture that has no surface, or
 * fails to get one.
 */
#include <gtest/gtest.h>

#include "delegating_surface.h"
#include "picture.h"
#include "screen_fixtures.h"
#include "surface_pixels.h"

namespace {

// Lock answers with another bit count than the surface has, to reach formats the display lacks.
class BitCountSurface : public DelegatingSurface {
 public:
  BitCountSurface(IDirectDrawSurface7* inner, DWORD bitCount) : DelegatingSurface(inner), bitCount(bitCount) {}
  HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override {
    HRESULT result = DelegatingSurface::Lock(rect, description, flags, event);
    // Overwritten after the real lock has filled the description; the memory and the other fields
    // stay those of the 16-bit surface.
    description->ddpfPixelFormat.dwRGBBitCount = bitCount;
    return result;
  }
  DWORD bitCount;
};

// A refused call never reaches the inner surface, so no DC or lock is left out that would have to
// be given back.
class FailingSurface : public DelegatingSurface {
 public:
  FailingSurface(IDirectDrawSurface7* inner, bool failGetDC, bool failLock)
      : DelegatingSurface(inner), failGetDC(failGetDC), failLock(failLock) {}
  HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) override {
    return failGetDC ? DDERR_CANTCREATEDC : DelegatingSurface::GetDC(dc);
  }
  HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override {
    return failLock ? DDERR_SURFACEBUSY : DelegatingSurface::Lock(rect, description, flags, event);
  }
  bool failGetDC;
  bool failLock;
};

// A 16-bit picture whose first two pixels hold known raw values.
class Pictures : public FullScreenTest {
 protected:
  void SetUp() override {
    FullScreenTest::SetUp();
    ASSERT_EQ(screen.newPicture(&picture, 8, 4), S_OK);
    // The raw values expected below are 5-6-5, so any other depth stops the test here.
    ASSERT_EQ(describeSurface(picture->surface()).ddpfPixelFormat.dwRGBBitCount, 16u);
    fillPixels(picture->surface(), 0);
    setPixelAt(picture->surface(), 0, 0, topLeft);
    // All ones beside the first pixel, so that a 32-bit read at the corner gives 0xFFFF1234 and a
    // missing mask shows.
    setPixelAt(picture->surface(), 1, 0, 0xFFFF);
  }
  void TearDown() override { delete picture; }

  const DWORD topLeft = 0x1234;
  // Null until SetUp succeeds: TearDown still runs after a failed ASSERT there, and deleting null
  // does nothing.
  Picture* picture = nullptr;
};

TEST_F(Pictures, SurfaceColorIsGdisMatchAndLeavesTheTopLeftPixel) {
  // The truncated case by channel: 8 >> 3 is 1, giving 0x0800; 130 >> 2 is 32, giving 0x0400; 206
  // >> 3 is 25, giving 0x0019. Together they make 0x0C19.
  struct Case {
    COLORREF color;
    DWORD value;
  } cases[] = {
      {CLR_INVALID, 0x1234},        // the pixel as it is, without the second pixel's bits
      {RGB(0, 255, 0), 0x07E0},
      {RGB(255, 0, 0), 0xF800},
      {RGB(255, 255, 255), 0xFFFF},
      {RGB(8, 130, 206), 0x0C19},   // channels truncated into 5-6-5
      {RGB(0, 0, 0), 0x0000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture->surfaceColor(c.color), c.value) << std::hex << c.color;
    EXPECT_EQ(pixelAt(picture->surface(), 0, 0), topLeft) << std::hex << c.color;
  }
}

TEST_F(Pictures, SurfaceColorMasksByTheBitCount) {
  // The value read is 0xFFFF1234, cut to its lowest bitCount bits. The ends need care: 0 bits keep
  // nothing, and 32 must keep everything, where shifting a 32-bit value by 32 is undefined.
  struct Case {
    DWORD bitCount;
    DWORD value;
  } cases[] = {{32, 0xFFFF1234}, {24, 0xFF1234}, {16, 0x1234}, {8, 0x34}, {0, 0}};
  for (const Case& c : cases) {
    // Declared before the view, so it is destroyed after it and is still there when the view lets
    // go of its surface.
    BitCountSurface reported(picture->surface(), c.bitCount);
    Picture view;
    view.adopt(&reported);
    EXPECT_EQ(view.surfaceColor(CLR_INVALID), c.value) << c.bitCount;
  }
}

TEST_F(Pictures, SurfaceColorWithoutADeviceContextReadsThePixelAsItIs) {
  FailingSurface noDC(picture->surface(), true, false);
  Picture view;
  view.adopt(&noDC);
  // Without a DC the red cannot be put into the pixel, so the answer is the old 0x1234 and not
  // 0xF800. The caller gets no sign of the failure.
  EXPECT_EQ(view.surfaceColor(RGB(255, 0, 0)), topLeft);
  EXPECT_EQ(pixelAt(picture->surface(), 0, 0), topLeft);
}

TEST_F(Pictures, SurfaceColorWithoutALockFailsAndPutsTheOldColourBack) {
  FailingSurface noLock(picture->surface(), false, true);
  Picture view;
  view.adopt(&noLock);
  // CLR_INVALID has all 32 bits set, so it cannot be mistaken for a value from a 16-bit surface.
  EXPECT_EQ(view.surfaceColor(RGB(255, 0, 0)), CLR_INVALID);
  EXPECT_EQ(pixelAt(picture->surface(), 0, 0), topLeft);
}

TEST_F(Pictures, SourceKeyIsTheSurfacesValueForTheColour) {
  EXPECT_FALSE(picture->hasSourceKey());
  EXPECT_EQ(picture->setSourceKey(RGB(0, 255, 0)), DD_OK);
  EXPECT_TRUE(picture->hasSourceKey());
  DDCOLORKEY key = {};
  ASSERT_EQ(picture->surface()->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  // Both ends of the range are the same, so the key matches a single value.
  EXPECT_EQ(key.dwColorSpaceLowValue, 0x07E0u);
  EXPECT_EQ(key.dwColorSpaceHighValue, 0x07E0u);
  EXPECT_EQ(pixelAt(picture->surface(), 0, 0), topLeft);
}

TEST_F(Pictures, ReleasingTwiceIsQuietAndKeepsTheKeyFlag) {
  ASSERT_EQ(picture->setSourceKey(RGB(0, 255, 0)), DD_OK);
  EXPECT_EQ(picture->release(), S_OK);
  EXPECT_EQ(picture->surface(), nullptr);
  EXPECT_EQ(picture->release(), S_OK);
  // The flag outlives the surface, so it does not tell whether there is still one to draw from.
  EXPECT_TRUE(picture->hasSourceKey());
  EXPECT_EQ(picture->surfaceColor(RGB(255, 0, 0)), 0u) << "an empty picture converts to 0";
}

TEST_F(Pictures, AdoptedSurfaceGetsExactlyOneReferenceBack) {
  IDirectDrawSurface7* surface = picture->surface();
  const ULONG before = referenceCount(surface);
  auto* adopted = new Picture();
  EXPECT_EQ(adopted->adopt(surface), S_OK);
  EXPECT_EQ(adopted->surface(), surface);
  EXPECT_EQ(referenceCount(surface), before + 1);
  delete adopted;
  EXPECT_EQ(referenceCount(surface), before);
}

TEST(EmptyPicture, HasNothingToKeyOrConvert) {
  Picture picture;
  EXPECT_EQ(picture.adopt(nullptr), S_OK);
  EXPECT_EQ(picture.surface(), nullptr);
  // Unlike a key that a surface refuses, a key set with no surface at all leaves the flag false.
  EXPECT_EQ(picture.setSourceKey(RGB(0, 255, 0)), E_POINTER);
  EXPECT_FALSE(picture.hasSourceKey());
  EXPECT_EQ(picture.surfaceColor(RGB(0, 255, 0)), 0u);
  EXPECT_EQ(picture.surfaceColor(CLR_INVALID), 0u);
}

using PictureAllocation = WindowedScreenTest;

TEST_F(PictureAllocation, FailedCreationIsHandedBackAndLeavesThePictureEmpty) {
  DDSURFACEDESC2 description = {};
  description.dwSize = sizeof(description);
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  // The zero width is what makes this description invalid; DDSD_WIDTH is set, so DirectDraw reads
  // it.
  description.dwWidth = 0;
  description.dwHeight = 4;
  Picture picture;
  EXPECT_EQ(picture.allocate(screen.directDraw(), &description), DDERR_INVALIDPARAMS);
  EXPECT_EQ(picture.surface(), nullptr);
}

}  // namespace
