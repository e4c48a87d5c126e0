// A window's own device context (GetDC of the window) draws on the screen at the window's
// client area, clipped to it: the same pixels a primary at the normal level holds there.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

class WindowDC : public ::testing::Test {
 protected:
  void SetUp() override {
    window = makePopupWindow(40, 30, 64, 48);
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7* made = NULL;
    ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
    primary.reset(made);
    format.dwSize = sizeof format;
    ASSERT_EQ(primary->GetPixelFormat(&format), DD_OK);
    ASSERT_GE(format.dwRGBBitCount, 16u);
  }
  void TearDown() override { DestroyWindow(window); }

  void fillScreen(const RECT& area, COLORREF color) {
    DDBLTFX effects = {};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = pixelOf(format, color);
    RECT target = area;
    ASSERT_EQ(primary->Blt(&target, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
  }
  // The screen's pixels in `area`, row by row.
  std::vector<DWORD> screen(const RECT& area) {
    std::vector<DWORD> pixels;
    DDSURFACEDESC2 locked = {};
    locked.dwSize = sizeof locked;
    RECT target = area;
    if (primary->Lock(&target, &locked, DDLOCK_WAIT | DDLOCK_READONLY, NULL) != DD_OK) return pixels;
    const int bytes = static_cast<int>(format.dwRGBBitCount / 8);
    for (LONG y = 0; y < area.bottom - area.top; ++y) {
      for (LONG x = 0; x < area.right - area.left; ++x) {
        DWORD value = 0;
        std::memcpy(&value, static_cast<const BYTE*>(locked.lpSurface) + y * locked.lPitch + x * bytes, bytes);
        pixels.push_back(bytes == 4 ? value & 0xFFFFFF : value);
      }
    }
    primary->Unlock(&target);
    return pixels;
  }

  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  Ref<IDirectDrawSurface7> primary;
  DDPIXELFORMAT format = {};
  HWND window = NULL;
};

// Each case puts the window somewhere, clears the screen around it and fills a rectangle of the
// DC; the screen must hold the fill where the rectangle meets the client area, and nothing else.
TEST_F(WindowDC, FillRectLandsAtTheClientAreaOnTheScreenClippedToIt) {
  if (runningOnWine()) GTEST_SKIP() << "Wine draws a window's DC into the X window, not into the primary";
  struct Case {
    const char* name;
    POINT place;  // of the 64 x 48 window
    RECT fill;    // in the DC's coordinates
  } cases[] = {
      {"inside", {40, 30}, {4, 6, 20, 16}},
      {"past every edge of the client area", {40, 30}, {-10, -8, 80, 60}},
      {"after a move", {100, 70}, {0, 0, 8, 8}},
      {"partly off the screen's left and top", {-20, -10}, {0, 0, 64, 48}},
  };
  const COLORREF background = RGB(0, 0, 255), painted = RGB(0, 255, 0);
  HBRUSH brush = CreateSolidBrush(painted);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWindowPos(window, NULL, c.place.x, c.place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT around = {0, 0, 200, 160};
    fillScreen(around, background);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, (HDC)NULL);
    EXPECT_NE(FillRect(dc, &c.fill, brush), 0);
    ReleaseDC(window, dc);

    RECT client = {c.place.x, c.place.y, c.place.x + 64, c.place.y + 48};
    RECT filled = c.fill;
    OffsetRect(&filled, c.place.x, c.place.y);
    IntersectRect(&filled, &filled, &client);
    std::vector<DWORD> shown = screen(around);
    ASSERT_EQ(shown.size(), 200u * 160u);
    for (LONG y = 0; y < 160; ++y) {
      for (LONG x = 0; x < 200; ++x) {
        POINT at = {x, y};
        DWORD expected = pixelOf(format, PtInRect(&filled, at) ? painted : background);
        ASSERT_EQ(shown[static_cast<size_t>(y) * 200 + x], expected) << "at " << x << "," << y;
      }
    }
  }
  DeleteObject(brush);
}

// As the platform copies a window's pixels when it moves, its picture goes with it: onto a
// place overlapping the old one, down or up, into a smaller client area that keeps its corner.
TEST_F(WindowDC, AMovedWindowTakesItsPictureAlong) {
  if (runningOnWine()) GTEST_SKIP() << "Wine draws a window's DC into the X window, not into the primary";
  const COLORREF left = RGB(255, 0, 0), right = RGB(0, 255, 0);
  HBRUSH brushes[2] = {CreateSolidBrush(left), CreateSolidBrush(right)};
  const POINT places[] = {{60, 40}, {20, 20}};
  for (const POINT& place : places) {
    SCOPED_TRACE(place.x);
    SetWindowPos(window, NULL, 40, 30, 64, 48, SWP_NOZORDER | SWP_NOACTIVATE);
    fillScreen({0, 0, 200, 160}, RGB(0, 0, 255));
    HDC dc = GetDC(window);
    const RECT halves[2] = {{0, 0, 32, 48}, {32, 0, 64, 48}};
    FillRect(dc, &halves[0], brushes[0]);
    FillRect(dc, &halves[1], brushes[1]);
    ReleaseDC(window, dc);
    SetWindowPos(window, NULL, place.x, place.y, 48, 40, SWP_NOZORDER | SWP_NOACTIVATE);

    std::vector<DWORD> shown = screen({place.x, place.y, place.x + 48, place.y + 40});
    ASSERT_EQ(shown.size(), 48u * 40u);
    for (LONG y = 0; y < 40; ++y) {
      for (LONG x = 0; x < 48; ++x) {
        ASSERT_EQ(shown[static_cast<size_t>(y) * 48 + x], pixelOf(format, x < 32 ? left : right)) << x << "," << y;
      }
    }
  }
  for (HBRUSH brush : brushes) DeleteObject(brush);
}

// The DC reads the screen as well: what a Blt put on the primary, at the client area's corner.
TEST_F(WindowDC, GetPixelReadsWhatThePrimaryHoldsAtTheClientArea) {
  if (runningOnWine()) GTEST_SKIP() << "Wine draws a window's DC into the X window, not into the primary";
  fillScreen({40, 30, 104, 78}, RGB(0, 0, 255));
  fillScreen({45, 32, 46, 33}, RGB(255, 0, 0));
  HDC dc = GetDC(window);
  EXPECT_EQ(GetPixel(dc, 5, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 6, 2), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 64, 0), CLR_INVALID) << "past the client area";
  ReleaseDC(window, dc);
}

// Painting through the messages: UpdateWindow sends WM_PAINT for the invalidated rectangle,
// BeginPaint's WM_ERASEBKGND fills it with the class's brush (a brush, or a system colour + 1),
// and the procedure's drawing through BeginPaint's DC lands only inside it.
LRESULT CALLBACK paintingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  const RECT rightPart = {16, 0, 64, 48};
  FillRect(dc, &rightPart, green);
  DeleteObject(green);
  EndPaint(window, &paint);
  return 0;
}

TEST_F(WindowDC, PaintingErasesWithTheClassBrushAndDrawsOnlyInTheUpdateRectangle) {
  if (runningOnWine()) GTEST_SKIP() << "Wine draws a window's DC into the X window, not into the primary";
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  struct Case {
    const char* name;
    HBRUSH background;
    COLORREF erased;
  } cases[] = {
      {"a brush", red, RGB(255, 0, 0)},
      {"a system colour", reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1), GetSysColor(COLOR_HIGHLIGHT)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = paintingProcedure;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.hbrBackground = c.background;
    windowClass.lpszClassName = "QuorrelPaintingTest";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND painted = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP | WS_VISIBLE, 40, 30, 64, 48, NULL,
                                   NULL, GetModuleHandleA(NULL), NULL);
    ValidateRect(painted, NULL);
    fillScreen({40, 30, 104, 78}, RGB(0, 0, 255));
    const RECT update = {8, 8, 24, 20};
    InvalidateRect(painted, &update, TRUE);
    UpdateWindow(painted);
    RECT left = {0, 0, 0, 0};
    EXPECT_FALSE(GetUpdateRect(painted, &left, FALSE)) << "painting validated it";

    std::vector<DWORD> shown = screen({40, 30, 104, 78});
    ASSERT_EQ(shown.size(), 64u * 48u);
    for (LONG y = 0; y < 48; ++y) {
      for (LONG x = 0; x < 64; ++x) {
        POINT at = {x, y};
        COLORREF expected = !PtInRect(&update, at) ? RGB(0, 0, 255) : x < 16 ? c.erased : RGB(0, 255, 0);
        ASSERT_EQ(shown[static_cast<size_t>(y) * 64 + x], pixelOf(format, expected)) << "at " << x << "," << y;
      }
    }
    DestroyWindow(painted);
    UnregisterClassA(windowClass.lpszClassName, GetModuleHandleA(NULL));
  }
  DeleteObject(red);
}

}  // namespace
}  // namespace directdraw_test

namespace directdraw_test {
namespace {

// While a program holds the display exclusively the primary is its own: a restore from
// minimised, which erases the window with its class's brush, leaves the primary's pixels alone.
TEST(ExclusiveWindow, ARestoreErasesNothingOntoTheExclusivePrimary) {
  if (runningOnWine()) GTEST_SKIP() << "Wine erases onto the X window; the layer keeps the program's frames";
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(NULL);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = "QuorrelExclusiveErase";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 64, 48, NULL, NULL,
                                GetModuleHandleA(NULL), NULL);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  {
    Ref<IDirectDraw7> directDraw = makeDirectDraw();
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    DDSURFACEDESC2 description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7* made = NULL;
    ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
    Ref<IDirectDrawSurface7> primary(made);
    DDBLTFX effects = {};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = 0x1F;
    ASSERT_EQ(primary->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_RESTORE);
    MSG message;
    for (int i = 0; i < 16 && PeekMessageA(&message, NULL, 0, 0, PM_REMOVE); ++i) DispatchMessageA(&message);
    if (primary->IsLost() == DDERR_SURFACELOST) primary->Restore();
    ASSERT_EQ(primary->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
    InvalidateRect(window, NULL, TRUE);
    UpdateWindow(window);
    std::vector<uint32_t> pixels = readPixels(primary.get());
    ASSERT_FALSE(pixels.empty());
    for (size_t i = 0; i < pixels.size(); ++i) ASSERT_EQ(pixels[i], 0x1Fu) << "at " << i;
  }
  DestroyWindow(window);
  UnregisterClassA(windowClass.lpszClassName, GetModuleHandleA(NULL));
}

}  // namespace
}  // namespace directdraw_test
