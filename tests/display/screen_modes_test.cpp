/*
 * Opens a screen full-screen and in a window, then inspects the real surfaces, clippers, styles
 * and reference counts that result. An unopened screen is tried first, to pin down its empty state
 * and the codes it refuses with. The full-screen cases start from a screen the fixture has already
 * opened, so opening it again also exercises the release of what it held. The windowed cases make
 * their own window, because its starting position is the parameter.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "call_log.h"
#include "screen_fixtures.h"
#include "surface_pixels.h"

namespace {

DWORD capsOf(IDirectDrawSurface7* surface) { return describeSurface(surface).ddsCaps.dwCaps; }

// RECT is four LONGs with no padding between them, so comparing the bytes compares the fields.
bool rectsEqual(const RECT& a, const RECT& b) { return std::memcmp(&a, &b, sizeof(RECT)) == 0; }

TEST(ScreenLifetime, NewScreenHoldsNothingAndReleasesTwiceQuietly) {
  Screen screen;
  EXPECT_EQ(screen.directDraw(), nullptr);
  EXPECT_EQ(screen.frontSurface, nullptr);
  EXPECT_EQ(screen.backSurface, nullptr);
  EXPECT_EQ(screen.window, nullptr);
  EXPECT_EQ(screen.windowed, 0);
  EXPECT_EQ(screen.releaseObjects(), S_OK);
  // The first release leaves null pointers, so a repeat finds nothing to do and still succeeds.
  EXPECT_EQ(screen.releaseObjects(), S_OK);
}

TEST(ScreenLifetime, UnopenedScreenRefusesTheCallsThatNeedSurfaces) {
  Screen screen;
  EXPECT_EQ(screen.attachClipper(), E_POINTER);
  EXPECT_EQ(screen.showFrame(), E_POINTER);
  EXPECT_EQ(screen.fillBackBuffer(0), E_POINTER);
  EXPECT_EQ(screen.setFrontPalette(nullptr), E_POINTER);
}

using ScreenFullScreen = FullScreenTest;

TEST_F(ScreenFullScreen, HoldsTheExclusiveLevelAndAFlippingChain) {
  EXPECT_NE(screen.directDraw(), nullptr);
  EXPECT_EQ(screen.window, window.handle());
  EXPECT_EQ(screen.windowed, 0);
  EXPECT_TRUE(rectsEqual(screen.bounds, RECT{0, 0, 800, 600}));

  ASSERT_NE(screen.frontSurface, nullptr);
  ASSERT_NE(screen.backSurface, nullptr);
  // Masking with the same three flags requires all of them and ignores whatever else the driver
  // reports.
  EXPECT_EQ(capsOf(screen.frontSurface) & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_3DDEVICE),
            DWORD{DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_3DDEVICE});
  EXPECT_NE(capsOf(screen.backSurface) & DDSCAPS_BACKBUFFER, 0u);
  // The chain's own, the attachment query's and the screen's.
  EXPECT_EQ(referenceCount(screen.backSurface), 3u);
}

TEST_F(ScreenFullScreen, ReleaseEmptiesTheReferencesAndKeepsWindowAndBounds) {
  EXPECT_EQ(screen.releaseObjects(), S_OK);
  EXPECT_EQ(screen.directDraw(), nullptr);
  EXPECT_EQ(screen.frontSurface, nullptr);
  EXPECT_EQ(screen.backSurface, nullptr);
  // Release drops the objects and not the description of the display, so a caller that wants to
  // know whether the screen is open has to look at the pointers.
  EXPECT_EQ(screen.window, window.handle());
  EXPECT_TRUE(rectsEqual(screen.bounds, RECT{0, 0, 800, 600}));
}

// No adapter offers 801 x 601: the mode step fails after the DirectDraw object was made.
TEST_F(ScreenFullScreen, RefusedModeFailsAndLeavesTheDirectDrawObjectUntilReleased) {
  // A different window from the fixture's, so that a handle stored too early by the failed open
  // would be noticed.
  TestWindow otherWindow;
  EXPECT_EQ(screen.openFullScreen(otherWindow.handle(), 801, 601, 16), E_FAIL);
  EXPECT_NE(screen.directDraw(), nullptr);
  // The chain from the fixture's open is gone too: the release of the old objects comes before the
  // new steps and is not undone when one fails.
  EXPECT_EQ(screen.frontSurface, nullptr);
  EXPECT_EQ(screen.backSurface, nullptr);
  EXPECT_EQ(screen.window, window.handle()) << "written only by a successful open";
  EXPECT_EQ(screen.showFrame(), E_POINTER);
  EXPECT_EQ(screen.releaseObjects(), S_OK);
  EXPECT_EQ(screen.directDraw(), nullptr);
}

// Opening again first gives back what the screen holds, surfaces before their DirectDraw object.
TEST_F(ScreenFullScreen, OpeningAgainReleasesBackFrontLevelThenDirectDraw) {
  CallLog log;
  LoggingSurface back(screen.backSurface, "back", log);
  LoggingSurface front(screen.frontSurface, "front", log);
  // Given the window's handle so that the log can tell a level set for this window from one set
  // for another.
  LoggingDirectDraw directDraw(screen.directDrawObject, log, window.handle());
  // Each wrapper took the real object before its pointer is replaced here. The second open
  // releases through these pointers and then stores new ones, so the screen no longer refers to
  // the local wrappers when they go out of scope.
  screen.backSurface = &back;
  screen.frontSurface = &front;
  screen.directDrawObject = &directDraw;

  ASSERT_EQ(screen.openFullScreen(window.handle(), 800, 600, 16), S_OK);
  // The normal level has to be set while the DirectDraw object is still alive, so it comes just
  // before that object's release.
  EXPECT_EQ(log, (CallLog{"release back", "release front", "normal level for the window", "release directdraw"}));
  EXPECT_NE(screen.directDrawObject, &directDraw);
}

TEST_F(ScreenFullScreen, AttachClipperPutsTheWindowsClipperOnTheFront) {
  ASSERT_EQ(screen.attachClipper(), S_OK);
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(screen.frontSurface->GetClipper(&clipper), DD_OK);
  HWND clipped = nullptr;
  EXPECT_EQ(clipper->GetHWnd(&clipped), DD_OK);
  EXPECT_EQ(clipped, window.handle());
  // GetClipper's reference and the front surface's: the temporary one was given back.
  EXPECT_EQ(clipper->Release(), 1u);
}

// Where the window starts, and where the open leaves its top-left corner: moved onto the work
// area only when it lies left of or above it.
struct WindowedPlacement {
  const char* what;
  // Measured from the work area's corner, not the screen's, so a taskbar on the left or top
  // doesn't change a case.
  int x, y;
  bool correctsX, correctsY;
};

class ScreenWindowed : public ::testing::TestWithParam<WindowedPlacement> {};

TEST_P(ScreenWindowed, MakesACaptionedWindowOfTheClientSizeWithAClippedPrimary) {
  const WindowedPlacement& placement = GetParam();
  RECT workArea = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
  // The outer size of 100 x 100 differs from the requested 320 x 240, so the checks below can't
  // pass without a resize.
  TestWindow window(workArea.left + placement.x, workArea.top + placement.y, 100, 100);
  Screen screen;
  ASSERT_EQ(screen.openWindowed(window.handle(), 320, 240), S_OK);

  const DWORD style = static_cast<DWORD>(GetWindowLongA(window.handle(), GWL_STYLE));
  EXPECT_EQ(style & WS_POPUP, 0u);
  EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX), DWORD{WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX});
  RECT client = {};
  GetClientRect(window.handle(), &client);
  // The requested size is that of the client area; the outer window is larger by its caption and
  // borders.
  EXPECT_EQ(client.right - client.left, 320);
  EXPECT_EQ(client.bottom - client.top, 240);

  RECT outer = {};
  GetWindowRect(window.handle(), &outer);
  // Each axis is corrected by itself: x = -50 moves to the work area's left edge while y = 20
  // stays. At (700, 500) the window may stick out to the right and below and is left there.
  EXPECT_EQ(outer.left, placement.correctsX ? workArea.left : workArea.left + placement.x);
  EXPECT_EQ(outer.top, placement.correctsY ? workArea.top : workArea.top + placement.y);

  POINT clientOrigin = {0, 0};
  // Bounds are the client area in screen coordinates, so the client's own origin has to be
  // converted first.
  ClientToScreen(window.handle(), &clientOrigin);
  EXPECT_TRUE(rectsEqual(screen.bounds, RECT{clientOrigin.x, clientOrigin.y, clientOrigin.x + 320, clientOrigin.y + 240}));
  EXPECT_EQ(screen.windowed, 1);
  EXPECT_EQ(screen.window, window.handle());

  EXPECT_NE(capsOf(screen.frontSurface) & DDSCAPS_PRIMARYSURFACE, 0u);
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(screen.frontSurface->GetClipper(&clipper), DD_OK);
  HWND clipped = nullptr;
  clipper->GetHWnd(&clipped);
  EXPECT_EQ(clipped, window.handle());
  // The reference left is the front surface's, so the open kept none of its own on the clipper.
  EXPECT_EQ(clipper->Release(), 1u);

  const DDSURFACEDESC2 back = describeSurface(screen.backSurface);
  EXPECT_NE(back.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN, 0u);
  EXPECT_EQ(back.dwWidth, 320u);
  EXPECT_EQ(back.dwHeight, 240u);
  // A separately created surface with the screen as its one owner, where the full-screen back
  // buffer counts 3 because it belongs to a chain.
  EXPECT_EQ(referenceCount(screen.backSurface), 1u);
}

INSTANTIATE_TEST_SUITE_P(Placements, ScreenWindowed,
                         ::testing::Values(WindowedPlacement{"inside", 30, 20, false, false},
                                           WindowedPlacement{"left", -50, 20, true, false},
                                           WindowedPlacement{"above", 30, -40, false, true},
                                           WindowedPlacement{"leftAndAbove", -50, -40, true, true},
                                           WindowedPlacement{"stickingOutRightAndBelow", 700, 500, false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ScreenWindowedBounds, FollowTheWindowOnlyWhenRefreshed) {
  TestWindow window(10, 10, 100, 100);
  Screen screen;
  ASSERT_EQ(screen.openWindowed(window.handle(), 200, 150), S_OK);
  const RECT opened = screen.bounds;

  RECT outer = {};
  GetWindowRect(window.handle(), &outer);
  // Moves the window without telling the screen. SWP_NOSIZE makes the two zeros for the size
  // ignored.
  SetWindowPos(window.handle(), nullptr, outer.left + 40, outer.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(rectsEqual(screen.bounds, opened));
  EXPECT_EQ(screen.refreshBounds(), S_OK);
  // The client area moves as far as the outer window, so the differences are 40 and 30 whatever
  // the caption and border sizes are.
  EXPECT_EQ(screen.bounds.left - opened.left, 40);
  EXPECT_EQ(screen.bounds.top - opened.top, 30);
  EXPECT_EQ(screen.bounds.right - screen.bounds.left, 200);
}

}  // namespace
