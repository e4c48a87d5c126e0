// A windowed program of the time, whole, on IDirectDraw from DirectDrawCreate: a primary with
// a clipper set to its window, an off-screen surface in the primary's format, and each frame a
// fill, colour-keyed sprites, a frame counter drawn with TextOutA through GetDC, and a Blt to
// the window's place on the primary. Its frames are read back from the primary and compared
// with frames composed by hand (text pixels are only checked to be there: fonts differ).
#include <cstdio>
#include <cstring>
#include <vector>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

constexpr int kWidth = 160, kHeight = 120;
constexpr int kSprite = 16;
const char kClass[] = "QuorrelWindowedProgram";

LRESULT CALLBACK programProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

class WindowedProgram {
 public:
  bool start() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = programProcedure;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = kClass;
    RegisterClassA(&windowClass);
    window = CreateWindowExA(0, kClass, "Windowed", WS_POPUP | WS_VISIBLE, 40, 30, kWidth, kHeight, NULL, NULL,
                             GetModuleHandleA(NULL), NULL);
    if (!window || DirectDrawCreate(NULL, &directDraw, NULL) != DD_OK) return false;
    if (directDraw->SetCooperativeLevel(window, DDSCL_NORMAL) != DD_OK) return false;
    DDSURFACEDESC description = {};
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (directDraw->CreateSurface(&description, &primary, NULL) != DD_OK) return false;
    if (directDraw->CreateClipper(0, &clipper, NULL) != DD_OK || clipper->SetHWnd(0, window) != DD_OK ||
        primary->SetClipper(clipper) != DD_OK)
      return false;
    format.dwSize = sizeof format;
    if (primary->GetPixelFormat(&format) != DD_OK || format.dwRGBBitCount < 16) return false;
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    description.ddpfPixelFormat = format;
    description.dwWidth = kWidth;
    description.dwHeight = kHeight;
    if (directDraw->CreateSurface(&description, &back, NULL) != DD_OK) return false;
    description.dwWidth = kSprite;
    description.dwHeight = kSprite;
    if (directDraw->CreateSurface(&description, &sprite, NULL) != DD_OK) return false;
    // The sprite: a red square inside a border of the key colour.
    DDCOLORKEY key = {magenta(), magenta()};
    RECT square = {4, 4, 12, 12};
    if (!fill(sprite, NULL, magenta()) || !fill(sprite, &square, red()) ||
        sprite->SetColorKey(DDCKEY_SRCBLT, &key) != DD_OK)
      return false;
    return true;
  }

  void stop() {
    for (IUnknown* object : std::initializer_list<IUnknown*>{sprite, back, clipper, primary, directDraw})
      if (object) object->Release();
    if (window) DestroyWindow(window);
    UnregisterClassA(kClass, GetModuleHandleA(NULL));
  }

  // Frame `number`: the background, two sprites moving right, the counter, the copy.
  bool frame(int number) {
    if (!fill(back, NULL, background())) return false;
    for (int i = 0; i < 2; ++i) {
      RECT to = spriteRect(number, i);
      if (back->Blt(&to, sprite, NULL, DDBLT_KEYSRC | DDBLT_WAIT, NULL) != DD_OK) return false;
    }
    HDC dc = NULL;
    if (back->GetDC(&dc) != DD_OK) return false;
    char counter[32];
    int length = std::snprintf(counter, sizeof counter, "Frame %d", number);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 4, 90, counter, length);
    GetTextExtentPoint32A(dc, counter, length, &textExtent);
    back->ReleaseDC(dc);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    RECT place = {origin.x, origin.y, origin.x + kWidth, origin.y + kHeight};
    return primary->Blt(&place, back, NULL, DDBLT_WAIT, NULL) == DD_OK;
  }

  // The window's part of the primary, read back through a lock.
  std::vector<DWORD> shown() {
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    RECT place = {origin.x, origin.y, origin.x + kWidth, origin.y + kHeight};
    DDSURFACEDESC locked = {};
    locked.dwSize = sizeof locked;
    std::vector<DWORD> pixels;
    if (primary->Lock(&place, &locked, DDLOCK_WAIT | DDLOCK_READONLY, NULL) != DD_OK) return pixels;
    int bytes = static_cast<int>(format.dwRGBBitCount / 8);
    for (int y = 0; y < kHeight; ++y) {
      const BYTE* row = static_cast<const BYTE*>(locked.lpSurface) + y * locked.lPitch;
      for (int x = 0; x < kWidth; ++x) {
        DWORD value = 0;
        std::memcpy(&value, row + x * bytes, static_cast<size_t>(bytes));
        pixels.push_back(bytes == 4 ? value & 0xFFFFFF : value);
      }
    }
    primary->Unlock(NULL);
    return pixels;
  }

  static RECT spriteRect(int number, int i) {
    LONG x = 10 + 6 * number + 60 * i, y = 20 + 30 * i;
    return {x, y, x + kSprite, y + kSprite};
  }
  DWORD background() const { return pixelOf(format, RGB(0, 64, 128)); }
  DWORD red() const { return pixelOf(format, RGB(255, 0, 0)); }
  DWORD magenta() const { return pixelOf(format, RGB(255, 0, 255)); }

  SIZE textExtent = {};

 private:
  static bool fill(IDirectDrawSurface* surface, RECT* area, DWORD value) {
    DDBLTFX effects = {};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = value;
    return surface->Blt(area, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects) == DD_OK;
  }

  HWND window = NULL;
  IDirectDraw* directDraw = NULL;
  IDirectDrawSurface* primary = NULL;
  IDirectDrawClipper* clipper = NULL;
  IDirectDrawSurface* back = NULL;
  IDirectDrawSurface* sprite = NULL;
  DDPIXELFORMAT format = {};
};

TEST(WindowedProgram, EachFrameShowsTheBackgroundTheKeyedSpritesAndTheCounterInItsWindow) {
  WindowedProgram program;
  ASSERT_TRUE(program.start());
  for (int number : {0, 1, 5}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(program.frame(number));
    std::vector<DWORD> shown = program.shown();
    ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth * kHeight));
    // The frame composed by hand; the counter's cells are left to the font.
    RECT text = {4, 90, 4 + program.textExtent.cx, 90 + program.textExtent.cy};
    int textPixels = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        DWORD got = shown[static_cast<size_t>(y) * kWidth + x];
        POINT at = {x, y};
        if (PtInRect(&text, at)) {
          if (got != program.background()) ++textPixels;
          continue;
        }
        DWORD expected = program.background();
        for (int i = 0; i < 2; ++i) {
          RECT square = WindowedProgram::spriteRect(number, i);
          InflateRect(&square, -4, -4);
          if (PtInRect(&square, at)) expected = program.red();
        }
        ASSERT_EQ(got, expected) << "at " << x << "," << y;
      }
    }
    EXPECT_GT(textPixels, 10) << "the counter was drawn";
  }
  program.stop();
}

}  // namespace
}  // namespace directdraw_test
