/*
 * Builds the DirectDraw objects, surfaces and windows that the tests start from, and moves pixels
 * between surfaces and plain vectors. Object makers report a failed call through EXPECT and still
 * return, so a caller may receive an empty Ref. Surface descriptions come from one function, with
 * the pixel format optional, and both pixel readers and writers go through a single locked walk in
 * row order. The exclusive-screen fixture takes the screen with a window of its own and gives it
 * back before destroying that window.
 */
#include "directdraw_fixture.h"

#include <cstring>

namespace directdraw_test {
namespace {

DDPIXELFORMAT rgbFormat(DWORD bitCount, DWORD red, DWORD green, DWORD blue) {
  DDPIXELFORMAT format{};
  format.dwSize = sizeof(DDPIXELFORMAT);
  format.dwFlags = DDPF_RGB;
  format.dwRGBBitCount = bitCount;
  format.dwRBitMask = red;
  format.dwGBitMask = green;
  format.dwBBitMask = blue;
  return format;
}

}  // namespace

// Carries no colour masks, since a pixel is an index, so pixelOf gives 0 for this format whatever
// the colour.
DDPIXELFORMAT indexed8Format() {
  DDPIXELFORMAT format{};
  format.dwSize = sizeof(DDPIXELFORMAT);
  format.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
  format.dwRGBBitCount = 8;
  return format;
}

DDPIXELFORMAT rgb565Format() { return rgbFormat(16, 0xF800, 0x07E0, 0x001F); }

DDPIXELFORMAT xrgb8888Format() { return rgbFormat(32, 0x00FF0000, 0x0000FF00, 0x000000FF); }

DDPIXELFORMAT argb8888Format() {
  DDPIXELFORMAT format = xrgb8888Format();
  format.dwFlags |= DDPF_ALPHAPIXELS;
  format.dwRGBAlphaBitMask = 0xFF000000;
  return format;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const std::vector<FormatCase>& everyFormat() {
  static const std::vector<FormatCase> formats = {
      {"8-bit palettised", indexed8Format(), 0xFF},
      {"RGB565", rgb565Format(), 0xFFFF},
      {"XRGB8888", xrgb8888Format(), 0xFFFFFFFF},
      {"ARGB8888", argb8888Format(), 0xFFFFFFFF},
  };
  return formats;
}

Ref<IDirectDraw7> makeDirectDraw() {
  IDirectDraw7* directDraw = nullptr;
  EXPECT_EQ(DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL), DD_OK);
  if (directDraw) {
    // DirectDraw wants a cooperative level before it creates surfaces. Tests that need the whole
    // screen replace this one later.
    EXPECT_EQ(directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL), DD_OK);
  }
  return Ref<IDirectDraw7>(directDraw);
}

DDSURFACEDESC2 offscreenDescription(DWORD width, DWORD height, const DDPIXELFORMAT* format) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  description.dwWidth = width;
  description.dwHeight = height;
  // Without a format the flag stays unset, and DirectDraw gives the surface the display's own
  // format.
  if (format) {
    description.dwFlags |= DDSD_PIXELFORMAT;
    description.ddpfPixelFormat = *format;
  }
  return description;
}

Ref<IDirectDrawSurface7> makeSurface(IDirectDraw7* directDraw, DWORD width, DWORD height,
                                     const DDPIXELFORMAT* format) {
  DDSURFACEDESC2 description = offscreenDescription(width, height, format);
  IDirectDrawSurface7* surface = nullptr;
  EXPECT_EQ(directDraw->CreateSurface(&description, &surface, NULL), DD_OK);
  return Ref<IDirectDrawSurface7>(surface);
}

namespace {

// Calls `visit(pixelAddress, bytesPerPixel, index)` for every pixel of a locked surface.
template <class Visit>
void forEachPixel(IDirectDrawSurface7* surface, Visit visit) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  // A failed lock returns before any visit: readPixels then yields an empty vector and writePixels
  // changes nothing.
  ASSERT_EQ(surface->Lock(NULL, &description, DDLOCK_WAIT, NULL), DD_OK);
  DWORD bytes = description.ddpfPixelFormat.dwRGBBitCount / 8;
  size_t index = 0;
  for (DWORD y = 0; y < description.dwHeight; ++y) {
    // Rows are found through the pitch, which is signed and can exceed the width in bytes.
    auto* row = static_cast<uint8_t*>(description.lpSurface) + static_cast<ptrdiff_t>(y) * description.lPitch;
    for (DWORD x = 0; x < description.dwWidth; ++x) visit(row + x * bytes, bytes, index++);
  }
  EXPECT_EQ(surface->Unlock(NULL), DD_OK);
}

}  // namespace

std::vector<uint32_t> readPixels(IDirectDrawSurface7* surface) {
  std::vector<uint32_t> pixels;
  forEachPixel(surface, [&](uint8_t* address, DWORD bytes, size_t) {
    // Cleared first because a pixel narrower than 32 bits fills just the low bytes.
    uint32_t value = 0;
    std::memcpy(&value, address, bytes);
    pixels.push_back(value);
  });
  return pixels;
}

void writePixels(IDirectDrawSurface7* surface, const std::vector<uint32_t>& pixels) {
  forEachPixel(surface, [&](uint8_t* address, DWORD bytes, size_t index) {
    // Guards against a vector shorter than the surface. The ASSERT leaves just this visit, so the
    // walk goes on and still unlocks; surplus values are ignored.
    ASSERT_LT(index, pixels.size());
    std::memcpy(address, &pixels[index], bytes);
  });
}

DWORD widthOf(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  EXPECT_EQ(surface->GetSurfaceDesc(&description), DD_OK);
  return description.dwWidth;
}

// Scales each 8-bit channel down by dropping low bits. For RGB565 green, mask 0x07E0 gives shift 5
// and 6 bits, so 255 becomes 63 and then 0x07E0. Alpha bits stay 0.
DWORD pixelOf(const DDPIXELFORMAT& format, COLORREF color) {
  auto channel = [](DWORD mask, BYTE value) {
    // Without this return, the search for the lowest set bit would never end on an empty mask.
    if (!mask) return DWORD{0};
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) ++shift;
    while ((mask >> (shift + bits)) & 1) ++bits;
    return (static_cast<DWORD>(value) >> (8 - bits)) << shift;
  };
  return channel(format.dwRBitMask, GetRValue(color)) | channel(format.dwGBitMask, GetGValue(color)) |
         channel(format.dwBBitMask, GetBValue(color));
}

HWND makePopupWindow(int x, int y, int width, int height) {
  static const char* className = "QuorrelDirectDrawTest";
  static bool registered = false;
  // A class name can be registered just once in a process. After a failure the flag stays false,
  // and the next call tries again.
  if (!registered) {
    WNDCLASSA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = className;
    registered = RegisterClassA(&windowClass) != 0;
  }
  HWND window = CreateWindowExA(0, className, "DirectDraw test", WS_POPUP, x, y, width, height, NULL, NULL,
                                GetModuleHandleA(NULL), NULL);
  ShowWindow(window, SW_SHOWNORMAL);
  return window;
}

bool runningOnWine() {
#ifdef _WIN32
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  // Wine's ntdll exports this function and the one in Windows does not.
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != NULL;
#else
  return false;
#endif
}

ULONG referencesHeld(IUnknown* object) {
  // Release returns the count left, so the pair reads it without changing it: with one holder it
  // goes to 2 and back to 1.
  object->AddRef();
  return object->Release();
}

void ExclusiveScreen::SetUp() {
  window = makePopupWindow(0, 0, 800, 600);
  // Exclusive access comes first, as the mode change depends on it.
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
}

void ExclusiveScreen::TearDown() {
  // Lets go of the screen while the window that holds it still exists.
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  DestroyWindow(window);
}

}  // namespace directdraw_test
