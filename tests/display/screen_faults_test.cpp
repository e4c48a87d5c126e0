// Failures that only the host's layer can force: refused steps, pending flips, lost surfaces,
// and what is still alive afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "bitmap_bytes.h"
#include "exclusive_level.h"
#include "picture.h"
#include "scratch_folder.h"
#include "screen_fixtures.h"
#include "surface_pixels.h"
#include "testing/directdraw.h"

namespace {

using platform::testing::countDirectDrawCalls;
using platform::testing::DirectDrawCall;
using platform::testing::failCall;
using platform::testing::liveDirectDrawObjects;

// Every test starts and ends with nothing injected and nothing alive.
class ScreenFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing first keeps a fault injected by an earlier test out of this one. The count must
    // then start at zero, or a leftover object would be blamed on the wrong test.
    platform::testing::resetDirectDrawTesting();
    ASSERT_EQ(liveDirectDrawObjects().total(), 0);
  }
  void TearDown() override {
    platform::testing::resetDirectDrawTesting();
    // Screens local to a test body are destroyed by now. One held as a fixture member is not, and
    // must be released before this runs.
    EXPECT_EQ(liveDirectDrawObjects().total(), 0);
  }

  ScratchFolder files;  // where the test's bitmap files go: the current directory
  TestWindow window;
};

// One refused call and what the screen should still hold after it. The three flags follow the
// order in which objects are made, so a later step leaves more of them true.
struct FailingStep {
  const char* what;
  DirectDrawCall call;
  // Counted from 1 among calls of the same kind: in windowed mode the primary is the first
  // CreateSurface and the back buffer the second.
  int nth;
  bool holdsDirectDraw;
  bool holdsFront;
  bool holdsBack;
};

class FullScreenStepFails : public ScreenFaults, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(FullScreenStepFails, WithFailAndThePartlyOpenStateUntilDestroyed) {
  const FailingStep& step = GetParam();
  // Made on the heap so that the test picks the moment of destruction and can still look at the
  // counts afterwards.
  auto* screen = new Screen();
  // The injected code differs from the E_FAIL expected below: a failed open doesn't hand
  // DirectDraw's own code on.
  failCall(step.call, step.nth, DDERR_INVALIDPARAMS);
  EXPECT_EQ(screen->openFullScreen(window.handle(), 800, 600, 16), E_FAIL);
  EXPECT_EQ(screen->directDrawObject != nullptr, step.holdsDirectDraw);
  EXPECT_EQ(screen->frontSurface != nullptr, step.holdsFront);
  EXPECT_EQ(screen->backSurface != nullptr, step.holdsBack);
  // The window is recorded by a successful open, so a failed first one leaves it null even when
  // the DirectDraw object is kept.
  EXPECT_EQ(screen->window, nullptr);

  // Starts the call counts afresh, so that the cooperative level set during the open isn't added
  // to the one set on destruction.
  platform::testing::resetDirectDrawTesting();
  delete screen;
  // The display is handed back only by a screen that holds a DirectDraw object.
  EXPECT_EQ(countDirectDrawCalls(DirectDrawCall::SetCooperativeLevel), step.holdsDirectDraw ? 1 : 0);
  EXPECT_EQ(liveDirectDrawObjects().total(), 0);
}

// The cases follow the steps of the open. The chain is one CreateSurface call for front and back
// together, so a failure there leaves neither, while a failed GetAttachedSurface leaves the front
// alone.
INSTANTIATE_TEST_SUITE_P(
    Steps, FullScreenStepFails,
    ::testing::Values(FailingStep{"create", DirectDrawCall::Create, 1, false, false, false},
                      FailingStep{"level", DirectDrawCall::SetCooperativeLevel, 1, true, false, false},
                      FailingStep{"mode", DirectDrawCall::SetDisplayMode, 1, true, false, false},
                      FailingStep{"chain", DirectDrawCall::CreateSurface, 1, true, false, false},
                      FailingStep{"backBuffer", DirectDrawCall::GetAttachedSurface, 1, true, true, false}),
    [](const auto& info) { return std::string(info.param.what); });

class WindowedStepFails : public ScreenFaults, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(WindowedStepFails, WithFailAndNoClipperLeftBehind) {
  const FailingStep& step = GetParam();
  auto* screen = new Screen();
  failCall(step.call, step.nth, DDERR_INVALIDPARAMS);
  EXPECT_EQ(screen->openWindowed(window.handle(), 320, 240), E_FAIL);
  EXPECT_EQ(screen->directDrawObject != nullptr, step.holdsDirectDraw);
  EXPECT_EQ(screen->frontSurface != nullptr, step.holdsFront);
  EXPECT_EQ(screen->backSurface != nullptr, step.holdsBack);
  EXPECT_EQ(screen->windowed, 0);
  // Checked before the screen is deleted: a clipper made by a failed open must be gone at once,
  // unlike the surfaces, which wait for the destructor.
  EXPECT_EQ(liveDirectDrawObjects().clippers, 0);

  platform::testing::resetDirectDrawTesting();
  delete screen;
  EXPECT_EQ(countDirectDrawCalls(DirectDrawCall::SetCooperativeLevel), step.holdsDirectDraw ? 1 : 0);
  EXPECT_EQ(liveDirectDrawObjects().total(), 0);
}

// The last three steps come after both surfaces exist, so they expect the same holdings. They
// differ in how far the clipper got: not made, made without a window, or not accepted by the front
// surface.
INSTANTIATE_TEST_SUITE_P(
    Steps, WindowedStepFails,
    ::testing::Values(FailingStep{"create", DirectDrawCall::Create, 1, false, false, false},
                      FailingStep{"level", DirectDrawCall::SetCooperativeLevel, 1, true, false, false},
                      FailingStep{"primary", DirectDrawCall::CreateSurface, 1, true, false, false},
                      FailingStep{"backBuffer", DirectDrawCall::CreateSurface, 2, true, true, false},
                      FailingStep{"clipper", DirectDrawCall::CreateClipper, 1, true, true, true},
                      FailingStep{"clipperWindow", DirectDrawCall::SetHWnd, 1, true, true, true},
                      FailingStep{"frontClipper", DirectDrawCall::SetClipper, 1, true, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ScreenFaults, NextOpenClearsWhatAFailedOneLeft) {
  Screen screen;
  // Fails the last full-screen step, so the DirectDraw object and the front surface are left for
  // the second open to release.
  failCall(DirectDrawCall::GetAttachedSurface, 1, DDERR_NOTFOUND);
  ASSERT_EQ(screen.openFullScreen(window.handle(), 800, 600, 16), E_FAIL);
  ASSERT_EQ(screen.openWindowed(window.handle(), 320, 240), S_OK);
  // The new DirectDraw object, primary, back buffer and the primary's clipper; nothing older.
  const auto live = liveDirectDrawObjects();
  // Had the leftovers stayed alive, there would be 2 DirectDraw objects here and at least 3
  // surfaces.
  EXPECT_EQ(live.directDraws, 1);
  EXPECT_EQ(live.surfaces, 2);
  EXPECT_EQ(live.clippers, 1);
}

TEST_F(ScreenFaults, UnopenedScreenMakesNoDirectDrawCall) {
  // Recording has to begin before the screen is made, so that calls from the constructor and the
  // destructor would both be seen.
  platform::testing::recordDirectDrawCalls();
  delete new Screen();
  EXPECT_TRUE(platform::testing::recordedDirectDrawCalls().empty());
}

TEST_F(ScreenFaults, FullScreenHoldsTheExclusiveLevelUntilReleasedOrDestroyed) {
  TestWindow other;
  Screen screen;
  ASSERT_EQ(screen.openFullScreen(window.handle(), 800, 600, 16), S_OK);
  // A second window asking for the exclusive level is the probe: it is refused while the screen
  // holds the level.
  EXPECT_EQ(tryExclusiveLevel(other.handle()), DDERR_EXCLUSIVEMODEALREADYSET);
  screen.releaseObjects();
  // The probe must not keep the level it wins, or the full-screen open below would be refused.
  EXPECT_EQ(tryExclusiveLevel(other.handle()), DD_OK);

  // The same sequence again, now with the destructor instead of an explicit release.
  auto* owned = new Screen();
  ASSERT_EQ(owned->openFullScreen(window.handle(), 800, 600, 16), S_OK);
  EXPECT_EQ(tryExclusiveLevel(other.handle()), DDERR_EXCLUSIVEMODEALREADYSET);
  delete owned;
  EXPECT_EQ(tryExclusiveLevel(other.handle()), DD_OK);
}

TEST_F(ScreenFaults, RefusedModeKeepsTheExclusiveLevelUntilDestroyed) {
  TestWindow other;
  // The level is taken before the mode is set, so this refusal comes while the screen already owns
  // the display. It stays owned as long as the screen keeps its DirectDraw object.
  platform::testing::refuseDisplayMode(800, 600, 16);
  auto* screen = new Screen();
  EXPECT_EQ(screen->openFullScreen(window.handle(), 800, 600, 16), E_FAIL);
  EXPECT_NE(screen->directDraw(), nullptr);
  EXPECT_EQ(tryExclusiveLevel(other.handle()), DDERR_EXCLUSIVEMODEALREADYSET);
  delete screen;
  EXPECT_EQ(tryExclusiveLevel(other.handle()), DD_OK);
}

TEST_F(ScreenFaults, OpenScreenGivesEverythingBack) {
  for (bool windowed : {false, true}) {
    auto* screen = new Screen();
    ASSERT_EQ(windowed ? screen->openWindowed(window.handle(), 320, 240)
                       : screen->openFullScreen(window.handle(), 800, 600, 16),
              S_OK);
    // Shows that the open did create objects, without which the zero after the delete would prove
    // nothing.
    EXPECT_GT(liveDirectDrawObjects().total(), 0);
    delete screen;
    EXPECT_EQ(liveDirectDrawObjects().total(), 0) << windowed;
  }
}

class HostPresentation : public ScreenFaults {
 protected:
  void SetUp() override {
    ScreenFaults::SetUp();
    ASSERT_EQ(screen.openFullScreen(window.handle(), 800, 600, 16), S_OK);
  }
  void TearDown() override {
    // The member screen outlives this function, so its objects are released by hand before the
    // base class expects a live count of zero.
    screen.releaseObjects();
    ScreenFaults::TearDown();
  }

  Screen screen;
};

TEST_F(HostPresentation, PendingFlipsAreRetriedUntilAccepted) {
  for (int pending : {1, 3, 100}) {
    // Zeroes the flip count of the previous pass; otherwise the second pass would see 2 + 4 flips
    // instead of 4.
    platform::testing::resetDirectDrawTesting();
    platform::testing::answerStillDrawing(DirectDrawCall::Flip, pending);
    fillPixels(screen.backSurface, 0x1234);
    EXPECT_EQ(screen.showFrame(), S_OK) << pending;
    EXPECT_EQ(countDirectDrawCalls(DirectDrawCall::Flip), pending + 1);
    EXPECT_EQ(pixelAt(screen.frontSurface, 0, 0), 0x1234u);
  }
}

TEST_F(HostPresentation, LostSurfacesAreRestoredAndReportedOnce) {
  // Turned on before the loss so that the restores made inside showFrame are recorded in order.
  platform::testing::recordDirectDrawCalls();
  platform::testing::loseAllSurfaces();
  EXPECT_EQ(screen.showFrame(), DDERR_SURFACELOST);
  EXPECT_EQ(screen.frontSurface->IsLost(), DD_OK);
  EXPECT_EQ(screen.backSurface->IsLost(), DD_OK);
  // The lost flip is not repeated after the restore; the caller learns of the loss and draws a new
  // frame.
  EXPECT_EQ(countDirectDrawCalls(DirectDrawCall::Flip), 1);

  std::vector<const void*> restored;
  for (const auto& record : platform::testing::recordedDirectDrawCalls())
    if (record.call == DirectDrawCall::Restore) restored.push_back(record.object);
  // Comparing the object addresses as a sequence checks the order, front before back, and that
  // neither is restored twice.
  EXPECT_EQ(restored, (std::vector<const void*>{screen.frontSurface, screen.backSurface}));

  fillPixels(screen.backSurface, 0x4321);
  EXPECT_EQ(screen.showFrame(), S_OK);
  EXPECT_EQ(pixelAt(screen.frontSurface, 0, 0), 0x4321u);
}

// None of them asks DirectDraw to wait: a busy surface is the caller's to retry.
TEST_F(HostPresentation, StillDrawingIsHandedBackUnchangedByTheFillAndTheCopies) {
  Picture* picture = nullptr;
  ASSERT_EQ(screen.newPicture(&picture, 8, 8), S_OK);
  fillPixels(screen.backSurface, 0x1111);
  struct Case {
    const char* what;
    DirectDrawCall call;
    std::function<HRESULT()> draw;
  };
  const Case cases[] = {
      {"fillBackBuffer", DirectDrawCall::Blt, [&] { return screen.fillBackBuffer(0x2222); }},
      {"copySurface", DirectDrawCall::BltFast,
       [&] { return screen.copySurface(0, 0, picture->surface(), nullptr, DDBLTFAST_NOCOLORKEY); }},
      {"copySurfaceKeyed", DirectDrawCall::BltFast,
       [&] { return screen.copySurfaceKeyed(0, 0, picture->surface(), nullptr); }},
  };
  for (const Case& c : cases) {
    // Just the next call of this kind is refused, so the first draw reports busy and the second
    // one succeeds.
    platform::testing::answerStillDrawing(c.call, 1);
    EXPECT_EQ(c.draw(), DDERR_WASSTILLDRAWING) << c.what;
    EXPECT_EQ(pixelAt(screen.backSurface, 0, 0), 0x1111u) << c.what << " drew nothing";
    EXPECT_EQ(c.draw(), DD_OK) << c.what;
    // The accepted draw has changed the back buffer, so the known value is put back for the next
    // case.
    fillPixels(screen.backSurface, 0x1111);
  }
  // The picture's surface counts as a live object, so it has to go before the fixture's teardown
  // checks for zero.
  delete picture;
}

TEST_F(HostPresentation, FailedFlipIsHandedBackUnchanged) {
  // A code that means neither busy nor lost must end the call: no retry and no restore.
  failCall(DirectDrawCall::Flip, 1, DDERR_NOTFLIPPABLE);
  EXPECT_EQ(screen.showFrame(), DDERR_NOTFLIPPABLE);
}

// 8-bit modes exist only on the host's adapter here; Wine offers none on a 16-bit screen.
TEST_F(ScreenFaults, PalettesGoOnTheFrontOfAnEightBitDisplay) {
  Screen screen;
  ASSERT_EQ(screen.openFullScreen(window.handle(), 640, 480, 8), S_OK);
  BitmapLayout layout;
  layout.width = 128;
  layout.height = 128;
  layout.colors.assign(256, RGBQUAD{10, 20, 30, 0});
  writeFileBytes("host-palette.bmp", bitmapFileBytes(layout));
  IDirectDrawPalette* first = nullptr;
  IDirectDrawPalette* second = nullptr;
  // Two palettes from one file have equal colours but are separate objects, so the checks below
  // compare pointers, not entries.
  ASSERT_EQ(screen.makePaletteFromBitmap(&first, "host-palette.bmp"), DD_OK);
  ASSERT_EQ(screen.makePaletteFromBitmap(&second, "host-palette.bmp"), DD_OK);

  auto frontPalette = [&] {
    IDirectDrawPalette* attached = nullptr;
    if (screen.frontSurface->GetPalette(&attached) != DD_OK) return static_cast<IDirectDrawPalette*>(nullptr);
    // GetPalette adds a reference. Giving it back keeps the counts at the end exact, and the
    // pointer stays good for comparing because the surface holds its own.
    attached->Release();
    return attached;
  };
  EXPECT_EQ(screen.setFrontPalette(first), DD_OK);
  EXPECT_EQ(frontPalette(), first);

  writeFileBytes("host-palette-picture.bmp", rgbBitmapFileBytes(2, 2, [](int, int) { return RGB(0, 0, 0); }));
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, "host-palette-picture.bmp", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(screen.displayBitmap(bitmap, nullptr), DD_OK);
  EXPECT_EQ(frontPalette(), first) << "no palette given: the front keeps its own";
  // Attaching the second palette makes the surface drop its reference on the first.
  EXPECT_EQ(screen.displayBitmap(bitmap, second), DD_OK);
  EXPECT_EQ(frontPalette(), second);
  DeleteObject(bitmap);

  // The front surface holds its own reference on the palette attached to it.
  EXPECT_EQ(first->Release(), 0u);
  // The remaining reference belongs to the front surface and goes when the screen is destroyed at
  // the end of the test. The first palette reached 0 because it had been replaced.
  EXPECT_EQ(second->Release(), 1u);
}

TEST_F(ScreenFaults, RefusedPaletteHandsDirectDrawsCodeBack) {
  Screen screen;
  ASSERT_EQ(screen.openWindowed(window.handle(), 64, 48), S_OK);
  BitmapLayout layout;
  layout.width = 128;
  layout.height = 128;
  writeFileBytes("host-palette-refused.bmp", bitmapFileBytes(layout));
  // Unlike the opens, which turn a refusal into E_FAIL, the palette call must return this very
  // code.
  failCall(DirectDrawCall::CreatePalette, 1, DDERR_OUTOFMEMORY);
  IDirectDrawPalette* palette = nullptr;
  EXPECT_EQ(screen.makePaletteFromBitmap(&palette, "host-palette-refused.bmp"), DDERR_OUTOFMEMORY);
  EXPECT_EQ(palette, nullptr);
}

}  // namespace
