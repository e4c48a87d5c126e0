// A window's own device context (GetDC of the window) draws on the screen at the window's
// client area, clipped to it: the same pixels a primary at the normal level holds there.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// A colour in the primary's format, from 8-bit channels.
DWORD pixelOf(const DDPIXELFORMAT& format, COLORREF color) {
  auto channel = [](DWORD mask, BYTE value) {
    if (!mask) return DWORD{0};
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) ++shift;
    while ((mask >> (shift + bits)) & 1) ++bits;
    return (static_cast<DWORD>(value) >> (8 - bits)) << shift;
  };
  return channel(format.dwRBitMask, GetRValue(color)) | channel(format.dwGBitMask, GetGValue(color)) |
         channel(format.dwBBitMask, GetBValue(color));
}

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

}  // namespace
}  // namespace directdraw_test
