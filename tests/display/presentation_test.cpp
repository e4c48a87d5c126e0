/*
 * Draws into the back buffer, presents it, and reads single pixels back to see what arrived.
 * Wrapper surfaces put in the screen's place for the front or back make a flip answer busy or
 * lost, so the retry and restore paths run without a real fault. The picture cases share a small
 * bitmap whose odd pixels reveal colour keys, offsets and source rectangles. Full-screen cases
 * rely on an 800 x 600 chain that flips, while the windowed case expects a copy at the window's
 * place on the desktop.
 */
#include <gtest/gtest.h>

#include "bitmap_bytes.h"
#include "call_log.h"
#include "picture.h"
#include "screen_fixtures.h"
#include "surface_pixels.h"

namespace {

// Raw 16-bit pixel values, the form in which pixels are filled and compared here; drawing calls
// that take a GDI colour are given RGB() instead.
const DWORD red = rgb565(RGB(255, 0, 0));
const DWORD green = rgb565(RGB(0, 255, 0));
const DWORD blue = rgb565(RGB(0, 0, 255));
const DWORD white = rgb565(RGB(255, 255, 255));

// Flips answer "still drawing" a given number of times before they go through.
class PendingFlipSurface : public DelegatingSurface {
 public:
  PendingFlipSurface(IDirectDrawSurface7* inner, int pending) : DelegatingSurface(inner), pending(pending) {}
  HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags) override {
    // Refused calls count too, so 5 pending answers followed by an accepted flip make 6.
    ++flips;
    if (pending > 0) {
      --pending;
      return DDERR_WASSTILLDRAWING;
    }
    return DelegatingSurface::Flip(target, flags);
  }
  int pending;
  int flips = 0;
};

// The first flip finds the surfaces lost.
class LostOnceSurface : public LoggingSurface {
 public:
  using LoggingSurface::LoggingSurface;
  HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags) override {
    ++flips;
    // Returns before the real surface is reached; later flips go through, which lets the next
    // frame succeed.
    if (flips == 1) return DDERR_SURFACELOST;
    return LoggingSurface::Flip(target, flags);
  }
  int flips = 0;
};

using Presentation = FullScreenTest;

TEST_F(Presentation, FlipShowsTheBackBuffer) {
  fillPixels(screen.backSurface, blue);
  ASSERT_EQ(screen.showFrame(), S_OK);
  EXPECT_EQ(pixelAt(screen.frontSurface, 0, 0), blue);
  // The corner opposite (0, 0) on an 800 x 600 surface, so both ends of the frame are covered.
  EXPECT_EQ(pixelAt(screen.frontSurface, 799, 599), blue);
}

TEST_F(Presentation, PendingFlipIsRetriedUntilAccepted) {
  for (int pending : {1, 5, 200}) {
    PendingFlipSurface front(screen.frontSurface, pending);
    // Declared after the wrapper, so it goes out of scope before the surface it points the screen
    // to.
    Substitute<IDirectDrawSurface7> substitute(screen.frontSurface, &front);
    fillPixels(screen.backSurface, red);
    EXPECT_EQ(screen.showFrame(), S_OK) << pending;
    EXPECT_EQ(front.flips, pending + 1);
    EXPECT_EQ(pixelAt(&front, 0, 0), red);
  }
}

TEST_F(Presentation, LostSurfacesAreRestoredFrontThenBackAndReportedOnce) {
  CallLog log;
  LostOnceSurface front(screen.frontSurface, "front", log);
  LoggingSurface back(screen.backSurface, "back", log);
  Substitute<IDirectDrawSurface7> frontSubstitute(screen.frontSurface, &front);
  Substitute<IDirectDrawSurface7> backSubstitute(screen.backSurface, &back);

  EXPECT_EQ(screen.showFrame(), DDERR_SURFACELOST);
  EXPECT_EQ(front.flips, 1) << "not presented again in the same call";
  EXPECT_EQ(log, (CallLog{"restore front", "restore back"}));

  // Restoring gives the surfaces their memory back but not their contents, so the frame has to be
  // drawn again before it is presented.
  fillPixels(screen.backSurface, green);
  EXPECT_EQ(screen.showFrame(), S_OK);
  EXPECT_EQ(pixelAt(screen.frontSurface, 0, 0), green);
}

TEST_F(Presentation, WithoutABackBufferNothingIsDrawnOrPresented) {
  Substitute<IDirectDrawSurface7> noBack(screen.backSurface, nullptr);
  EXPECT_EQ(screen.showFrame(), E_POINTER);
  EXPECT_EQ(screen.fillBackBuffer(0), E_POINTER);
  EXPECT_EQ(screen.copySurface(0, 0, screen.frontSurface, nullptr, 0), E_POINTER);
  // The back buffer is checked ahead of the bitmap: the same null bitmap gives E_FAIL when a back
  // buffer exists.
  EXPECT_EQ(screen.displayBitmap(nullptr, nullptr), E_POINTER);
}

TEST_F(Presentation, FillWritesTheRawPixelValue) {
  struct Case {
    DWORD fillValue;
    DWORD pixel;
  } cases[] = {
      {0, 0},
      {0x1234, 0x1234},
      {0x00FF00, 0xFF00},  // a raw value, not the GDI colour green (0x07E0 here)
  };
  // A 16-bit pixel holds the low 16 bits of the value, so 0x00FF00 is read back as 0xFF00.
  for (const Case& c : cases) {
    EXPECT_EQ(screen.fillBackBuffer(c.fillValue), DD_OK);
    EXPECT_EQ(pixelAt(screen.backSurface, 0, 0), c.pixel) << std::hex << c.fillValue;
    EXPECT_EQ(pixelAt(screen.backSurface, 799, 599), c.pixel) << std::hex << c.fillValue;
  }
}

// A 4 x 2 picture: red everywhere but a green pixel at (1, 0) and a white one at (2, 1).
class DrawingPictures : public FullScreenTest {
 protected:
  void SetUp() override {
    FullScreenTest::SetUp();
    ASSERT_EQ(screen.newPicture(&picture, 4, 2), S_OK);
    fillPixels(picture->surface(), red);
    setPixelAt(picture->surface(), 1, 0, green);
    setPixelAt(picture->surface(), 2, 1, white);
    fillPixels(screen.backSurface, blue);
  }
  // Runs while the screen still exists. If newPicture failed, the pointer is still null and the
  // delete does nothing.
  void TearDown() override { delete picture; }

  Picture* picture = nullptr;
};

TEST_F(DrawingPictures, KeyColourLeavesTheBackBufferOnlyWhenAKeyIsSet) {
  struct Case {
    const char* how;
    bool keyed;
    DWORD underTheKeyPixel;
  } cases[] = {{"unkeyed", false, green}, {"keyed", true, blue}};
  // The unkeyed case has to come first, since the key set for the second stays on the picture.
  // Drawn at (10, 20), the green pixel (1, 0) lands on (11, 20), the white (2, 1) on (12, 21), and
  // x = 14 is the first column past the picture.
  for (const Case& c : cases) {
    fillPixels(screen.backSurface, blue);
    if (c.keyed) {
      ASSERT_EQ(picture->setSourceKey(RGB(0, 255, 0)), DD_OK);
    }
    EXPECT_EQ(screen.drawPicture(10, 20, picture, nullptr), DD_OK) << c.how;
    EXPECT_EQ(pixelAt(screen.backSurface, 11, 20), c.underTheKeyPixel) << c.how;
    EXPECT_EQ(pixelAt(screen.backSurface, 10, 20), red) << c.how;
    EXPECT_EQ(pixelAt(screen.backSurface, 12, 21), white) << c.how;
    EXPECT_EQ(pixelAt(screen.backSurface, 14, 20), blue) << c.how << ": nothing right of the picture";
  }
}

TEST_F(DrawingPictures, CopySurfaceKeyedUsesTheSurfacesKey) {
  // A key is a range from low to high; equal ends select exactly one colour. It is set on the
  // surface itself, so the copy has to find it there.
  DDCOLORKEY key = {green, green};
  ASSERT_EQ(picture->surface()->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(screen.copySurfaceKeyed(0, 0, picture->surface(), nullptr), DD_OK);
  EXPECT_EQ(pixelAt(screen.backSurface, 1, 0), blue);
  EXPECT_EQ(pixelAt(screen.backSurface, 0, 0), red);
}

TEST_F(DrawingPictures, SourceRectangleCopiesThatPartAtThePosition) {
  // Right and bottom are exclusive, so this is columns 1 and 2 of both rows. Green (1, 0) lands on
  // (100, 50), white (2, 1) on (101, 51), and column 102 stays blue.
  RECT part = {1, 0, 3, 2};
  EXPECT_EQ(screen.drawPicture(100, 50, picture, &part), DD_OK);
  EXPECT_EQ(pixelAt(screen.backSurface, 100, 50), green);
  EXPECT_EQ(pixelAt(screen.backSurface, 101, 51), white);
  EXPECT_EQ(pixelAt(screen.backSurface, 102, 50), blue);
}

TEST_F(DrawingPictures, NullPictureIsRefusedAndDrawsNothing) {
  EXPECT_EQ(screen.drawPicture(0, 0, nullptr, nullptr), E_INVALIDARG);
  EXPECT_EQ(pixelAt(screen.backSurface, 0, 0), blue);
}

TEST_F(DrawingPictures, PictureThatDoesNotFitIsRefusedWhole) {
  // Columns 798 to 801 would be needed and the last is 799. The copy is refused rather than
  // clipped, so even the part that fits isn't drawn.
  EXPECT_EQ(screen.drawPicture(798, 0, picture, nullptr), DDERR_INVALIDRECT);
  EXPECT_EQ(pixelAt(screen.backSurface, 798, 0), blue);
}

// A 2 x 2 bitmap stretched over the whole back buffer and flipped to the front.
TEST_F(Presentation, DisplayBitmapShowsTheBitmapAndLeavesTheBackBufferAsHeld) {
  // Stretched to 800 x 600, each source pixel covers about 400 x 300. The equal-coordinate pixels
  // make the top-left and bottom-right corners red, the others blue.
  writeFileBytes("display-bitmap.bmp", rgbBitmapFileBytes(2, 2, [](int x, int y) {
                   return x == y ? RGB(255, 0, 0) : RGB(0, 0, 255);
                 }));
  HBITMAP bitmap = static_cast<HBITMAP>(
      LoadImageA(nullptr, "display-bitmap.bmp", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  // Taken before the call, so an equal count afterwards shows that the painting gave back what
  // references it took.
  const ULONG referencesBefore = referenceCount(screen.backSurface);

  EXPECT_EQ(screen.displayBitmap(bitmap, nullptr), S_OK);
  EXPECT_EQ(referenceCount(screen.backSurface), referencesBefore);
  EXPECT_EQ(pixelAt(screen.frontSurface, 0, 0), red);
  EXPECT_EQ(pixelAt(screen.frontSurface, 799, 599), red);
  EXPECT_EQ(pixelAt(screen.frontSurface, 799, 0), blue);
  IDirectDrawPalette* palette = nullptr;
  EXPECT_EQ(screen.frontSurface->GetPalette(&palette), DDERR_NOPALETTEATTACHED);
  DeleteObject(bitmap);
}

TEST_F(Presentation, DisplayBitmapReportsAFailedPaintingAsFail) {
  const ULONG referencesBefore = referenceCount(screen.backSurface);
  EXPECT_EQ(screen.displayBitmap(nullptr, nullptr), E_FAIL);
  EXPECT_EQ(referenceCount(screen.backSurface), referencesBefore);
}

using WindowedPresentation = WindowedScreenTest;

TEST_F(WindowedPresentation, CopiesTheBackBufferIntoTheClientArea) {
  // The front's clipper limits the copy to the visible part of the window, so a hidden one would
  // receive nothing.
  window.show();
  fillPixels(screen.backSurface, green);
  ASSERT_EQ(screen.showFrame(), DD_OK);
  // The primary surface covers the desktop, so its pixels are addressed in screen coordinates. The
  // right and bottom edges are exclusive, hence the - 1 below.
  EXPECT_EQ(pixelAt(screen.frontSurface, screen.bounds.left, screen.bounds.top), green);
  EXPECT_EQ(pixelAt(screen.frontSurface, screen.bounds.right - 1, screen.bounds.bottom - 1), green);
}

}  // namespace
