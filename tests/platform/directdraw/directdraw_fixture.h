// Shared by the DirectDraw tests that run on both targets: a DirectDraw object at the normal
// level, surfaces of each pixel format, pixels read and written through Lock, and windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "win32.h"

namespace directdraw_test {

// Gives the one reference back when it goes out of scope.
struct Releaser {
  void operator()(IUnknown* object) const { object->Release(); }
};
template <class Interface>
using Ref = std::unique_ptr<Interface, Releaser>;

struct FormatCase {
  const char* name;
  DDPIXELFORMAT format;
  uint32_t pixelMask;
};

DDPIXELFORMAT indexed8Format();
DDPIXELFORMAT rgb565Format();
DDPIXELFORMAT xrgb8888Format();
DDPIXELFORMAT argb8888Format();
const std::vector<FormatCase>& everyFormat();

// A new DirectDraw object at the normal cooperative level.
Ref<IDirectDraw7> makeDirectDraw();

DDSURFACEDESC2 offscreenDescription(DWORD width, DWORD height, const DDPIXELFORMAT* format = nullptr);
Ref<IDirectDrawSurface7> makeSurface(IDirectDraw7* directDraw, DWORD width, DWORD height,
                                     const DDPIXELFORMAT* format = nullptr);

// Pixel values row by row, read or written through a lock of the whole surface.
std::vector<uint32_t> readPixels(IDirectDrawSurface7* surface);
void writePixels(IDirectDrawSurface7* surface, const std::vector<uint32_t>& pixels);
DWORD widthOf(IDirectDrawSurface7* surface);
// A colour in a format of channel masks, from its 8-bit channels.
DWORD pixelOf(const DDPIXELFORMAT& format, COLORREF color);

// A visible pop-up window whose client area is the whole window.
HWND makePopupWindow(int x, int y, int width, int height);

// True under Wine, whose DirectDraw differs from the platform's in a few answers that the
// tests name.
bool runningOnWine();

// How many references are held: takes one and gives it back.
ULONG referencesHeld(IUnknown* object);

// A pop-up window owning the display exclusively at 800x600x16, given back at the end.
class ExclusiveScreen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  HWND window = NULL;
};

}  // namespace directdraw_test
