// Failures that only the host's layer can force, and the GDI and DirectDraw objects left alive.
#include <gtest/gtest.h>

#include "bitmap_bytes.h"
#include "failing_allocation.h"
#include "picture.h"
#include "screen_fixtures.h"
#include "surface_pixels.h"
#include "testing/directdraw.h"
#include "testing/gdi_objects.h"

namespace {

using platform::testing::DirectDrawCall;
using platform::testing::failCall;
using platform::testing::liveDirectDrawObjects;
using platform::testing::liveGdiObjectCount;

// Each test ends with a leak check that its own body does not show: SetUp records how many
// surfaces and GDI objects are alive, and TearDown expects the same numbers. A test must therefore
// delete its pictures and bitmaps before its body returns.
class PictureFaults : public FullScreenTest {
 protected:
  void SetUp() override {
    platform::testing::resetDirectDrawTesting();
    FullScreenTest::SetUp();
    writeFileBytes("faults-red.bmp", rgbBitmapFileBytes(4, 4, [](int, int) { return RGB(255, 0, 0); }));
    // Counted after the base set-up, so whatever that leaves alive belongs to the baseline and not
    // to the test.
    surfacesBefore = liveDirectDrawObjects().surfaces;
    gdiObjectsBefore = liveGdiObjectCount();
  }
  void TearDown() override {
    platform::testing::resetDirectDrawTesting();
    EXPECT_EQ(liveDirectDrawObjects().surfaces, surfacesBefore);
    EXPECT_EQ(liveGdiObjectCount(), gdiObjectsBefore);
  }

  int surfacesBefore = 0;
  size_t gdiObjectsBefore = 0;
};

TEST_F(PictureFaults, NoMemoryForThePictureDeletesTheBitmap) {
  Picture* picture = nullptr;
  FailingAllocation noMemory(sizeof(Picture));
  // Nothing in this body looks at the loaded bitmap; the GDI count in TearDown is what would show
  // it left behind.
  EXPECT_EQ(screen.newPictureFromBitmap(&picture, "faults-red.bmp", 0, 0), E_OUTOFMEMORY);
  EXPECT_EQ(picture, nullptr);
}

TEST_F(PictureFaults, SurfaceRefusedDeletesPictureAndBitmap) {
  failCall(DirectDrawCall::CreateSurface, 1, DDERR_OUTOFVIDEOMEMORY);
  Picture* picture = nullptr;
  EXPECT_EQ(screen.newPictureFromBitmap(&picture, "faults-red.bmp", 0, 0), DDERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(picture, nullptr);
  // Armed again for the text route, so that each way of making a picture meets a refusal of its
  // own.
  failCall(DirectDrawCall::CreateSurface, 1, DDERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(screen.newPictureFromText(&picture, nullptr, "text", 0, 0xFFFFFF), DDERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(picture, nullptr);
}

// Each way painting can fail hands back DirectDraw's code, draws nothing and keeps no DC.
TEST_F(PictureFaults, PaintingFailuresHandTheCodeBackAndDrawNothing) {
  struct Case {
    DirectDrawCall call;
    HRESULT result;
  } cases[] = {
      {DirectDrawCall::Restore, DDERR_WRONGMODE},
      {DirectDrawCall::GetDC, DDERR_CANTCREATEDC},
  };
  Picture* picture = nullptr;
  ASSERT_EQ(screen.newPicture(&picture, 4, 4), S_OK);
  // This handle belongs to the test and not to the picture, so it is deleted below, before
  // TearDown counts the GDI objects.
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, "faults-red.bmp", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
  for (const Case& c : cases) {
    // Cleared before the failure is armed, which leaves the failure for the painting call. Red and
    // white both give non-zero pixels, so a 0 in the corner means neither was drawn there.
    fillPixels(picture->surface(), 0);
    failCall(c.call, 1, c.result);
    EXPECT_EQ(picture->paintBitmap(bitmap, 0, 0, 0, 0), c.result);
    EXPECT_EQ(pixelAt(picture->surface(), 0, 0), 0u);
    fillPixels(picture->surface(), 0);
    failCall(c.call, 1, c.result);
    EXPECT_EQ(picture->paintText(nullptr, "W", 0, 0, RGB(255, 0, 0), RGB(255, 255, 255)), c.result);
    EXPECT_EQ(pixelAt(picture->surface(), 0, 0), 0u);
  }
  DeleteObject(bitmap);
  delete picture;
}

TEST_F(PictureFaults, RefusedKeyIsReportedAndStillCounts) {
  Picture* picture = nullptr;
  ASSERT_EQ(screen.newPicture(&picture, 4, 4), S_OK);
  failCall(DirectDrawCall::SetColorKey, 1, DDERR_NOCOLORKEY);
  EXPECT_EQ(picture->setSourceKey(RGB(0, 255, 0)), DDERR_NOCOLORKEY);
  // The flag is set although the surface refused the key, so only the returned code tells a caller
  // that the surface did not take it.
  EXPECT_TRUE(picture->hasSourceKey());
  delete picture;
}

TEST_F(PictureFaults, PicturesGiveEverythingBack) {
  Picture* fromBitmap = nullptr;
  Picture* fromText = nullptr;
  ASSERT_EQ(screen.newPictureFromBitmap(&fromBitmap, "faults-red.bmp", 80, 80), S_OK);
  ASSERT_EQ(screen.newPictureFromText(&fromText, nullptr, "Quorrel", 0, 0xFFFFFF), S_OK);
  EXPECT_EQ(fromBitmap->paintBitmapFile("faults-red.bmp", 0, 0), S_OK);
  // Green fills the six middle bits of 5-6-5: 255 >> 2 is 63, and 63 << 5 is 0x07E0.
  EXPECT_EQ(fromBitmap->surfaceColor(RGB(0, 255, 0)), 0x07E0u);
  delete fromBitmap;
  delete fromText;
}

}  // namespace
