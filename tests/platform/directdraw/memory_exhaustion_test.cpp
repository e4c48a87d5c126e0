// Calls that need more memory than there is answer DDERR_OUTOFMEMORY and the program goes on.
#include <gtest/gtest.h>

#include <cstdint>

#include "address_space_cap.h"
#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

class MemoryExhaustion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
    DDPIXELFORMAT format = xrgb8888Format();
    // 256 MiB: a second copy of it does not fit under the cap.
    surface = makeSurface(directDraw.get(), 8192, 8192, &format);
    ASSERT_TRUE(surface);
  }

  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  Ref<IDirectDrawSurface7> surface;
};

uint32_t pixelAt(IDirectDrawSurface7* surface, int x, int y) {
  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  EXPECT_EQ(surface->Lock(NULL, &locked, DDLOCK_WAIT, NULL), DD_OK);
  uint32_t pixel = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.lpSurface) + y * locked.lPitch)[x];
  surface->Unlock(NULL);
  return pixel;
}

// A blit within one surface reads from a copy of what it copies, not of the whole surface.
TEST_F(MemoryExhaustion, ABlitWithinALargeSurfaceCopiesOnlyTheRowsItReads) {
  DDBLTFX fill{};
  fill.dwSize = sizeof fill;
  fill.dwFillColor = 0x00ABCDEF;
  RECT corner{0, 0, 1, 1};
  ASSERT_EQ(surface->Blt(&corner, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
  AddressSpaceCap cap(128 * mebibyte);
  RECT right{1, 0, 2, 1};
  EXPECT_EQ(surface->Blt(&right, surface.get(), &corner, DDBLT_WAIT, NULL), DD_OK);
  EXPECT_EQ(surface->BltFast(0, 1, surface.get(), &corner, DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(pixelAt(surface.get(), 1, 0), 0x00ABCDEFu);
  EXPECT_EQ(pixelAt(surface.get(), 0, 1), 0x00ABCDEFu);
}

TEST_F(MemoryExhaustion, PrivateDataLargerThanTheMemoryLeftIsOutOfMemory) {
  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  ASSERT_EQ(surface->Lock(NULL, &locked, DDLOCK_WAIT, NULL), DD_OK);
  const GUID tag = {0x1b2c3d4e, 0x1111, 0x2222, {1, 2, 3, 4, 5, 6, 7, 8}};
  {
    AddressSpaceCap cap(128 * mebibyte);
    EXPECT_EQ(surface->SetPrivateData(tag, locked.lpSurface, 256 * mebibyte, 0), DDERR_OUTOFMEMORY);
  }
  surface->Unlock(NULL);
  DWORD size = 0;
  EXPECT_EQ(surface->GetPrivateData(tag, NULL, &size), DDERR_NOTFOUND);
}

// The DC is GDI's objects over the surface's memory: none is made, and the surface has no DC out.
TEST_F(MemoryExhaustion, GetDCWithoutMemoryIsOutOfMemoryAndLeavesNoDCOut) {
  HDC dc = nullptr;
  HRESULT result = DD_OK;
  {
    ExhaustedMemory exhausted;
    result = surface->GetDC(&dc);
  }
  EXPECT_EQ(result, DDERR_OUTOFMEMORY);
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_EQ(SetPixel(dc, 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
  EXPECT_EQ(pixelAt(surface.get(), 3, 4), 0x00010203u);
}

// The list of modes takes memory: without it the call fails, and lists them again once it is back.
TEST(DisplaySettingsWithoutMemory, EnumDisplaySettingsFailsAndThenListsAgain) {
  if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
  DEVMODEA mode{};
  mode.dmSize = sizeof mode;
  SetLastError(ERROR_SUCCESS);
  BOOL listed = TRUE;
  bool threw = false;
  {
    ExhaustedMemory exhausted;
    try {
      listed = EnumDisplaySettingsA(nullptr, 0, &mode);
    } catch (...) {
      threw = true;
    }
  }
  EXPECT_FALSE(threw);
  EXPECT_FALSE(listed);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_TRUE(EnumDisplaySettingsA(nullptr, 0, &mode));
}

}  // namespace
}  // namespace directdraw_test
