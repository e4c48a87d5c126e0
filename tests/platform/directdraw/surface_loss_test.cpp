// Where the platform loses surfaces: a mode change and a change of the display's exclusive
// owner take the primary and the surfaces it would hold in video memory; surfaces asked into
// system memory stay. Restore waits for the mode they were made in.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

DDSURFACEDESC2 primaryDescription() {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  return description;
}

class SurfaceLoss : public ExclusiveScreen {
 protected:
  void SetUp() override {
    ExclusiveScreen::SetUp();
    if (HasFatalFailure()) return;
    DDSURFACEDESC2 description = primaryDescription();
    IDirectDrawSurface7* made = nullptr;
    ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
    primary.reset(made);
    plain = makeSurface(directDraw.get(), 8, 8);
    DDSURFACEDESC2 inSystem = offscreenDescription(8, 8);
    inSystem.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    ASSERT_EQ(directDraw->CreateSurface(&inSystem, &made, NULL), DD_OK);
    systemMemory.reset(made);
  }
  void TearDown() override {
    systemMemory.reset();
    plain.reset();
    primary.reset();
    ExclusiveScreen::TearDown();
  }

  Ref<IDirectDrawSurface7> primary, plain, systemMemory;
};

TEST_F(SurfaceLoss, AnotherModeLosesThePrimaryAndVideoMemoryUntilTheModeComesBack) {
  if (directDraw->SetDisplayMode(640, 480, 16, 0, 0) != DD_OK && runningOnWine()) {
    GTEST_SKIP() << "Wine changes no mode on a fixed X screen";
  }
  EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->IsLost(), DD_OK);
  EXPECT_EQ(primary->Restore(), DDERR_WRONGMODE);
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  // Wine without video memory puts a plain surface in system memory, which restores at once.
  if (!runningOnWine()) {
    EXPECT_EQ(plain->Restore(), DDERR_WRONGMODE);
    EXPECT_EQ(plain->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DDERR_SURFACELOST);
  }
  EXPECT_EQ(systemMemory->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);

  ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  EXPECT_EQ(primary->Restore(), DD_OK);
  EXPECT_EQ(plain->Restore(), DD_OK);
  EXPECT_EQ(primary->IsLost(), DD_OK);
  EXPECT_EQ(plain->IsLost(), DD_OK);
}

TEST_F(SurfaceLoss, APrimaryMadeBeforeAModeChangeDescribesTheNewDepth) {
  if (directDraw->SetDisplayMode(800, 600, 32, 0, 0) != DD_OK && runningOnWine()) {
    GTEST_SKIP() << "Wine's 16-bit X screen has no 32-bit mode";
  }
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  ASSERT_EQ(primary->GetSurfaceDesc(&description), DD_OK);
  EXPECT_EQ(description.ddpfPixelFormat.dwRGBBitCount, 32u);
  EXPECT_EQ(primary->Restore(), DDERR_WRONGMODE);
}

TEST_F(SurfaceLoss, LeavingTheExclusiveLevelLosesThePrimary) {
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
  EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(systemMemory->IsLost(), DD_OK);
}

}  // namespace
}  // namespace directdraw_test
