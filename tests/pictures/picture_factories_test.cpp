/*
 * Tests how pictures are made from a size, a bitmap file or a text, and how bitmaps and texts are
 * painted onto an existing one. The factory tests watch the output pointer as closely as the
 * result code: refused arguments leave it alone, a failure to create sets it to null, and a
 * failure to paint still hands over a picture that the caller must delete. The painting tests
 * start from a surface of a known colour and read pixels back, so that they see both what was
 * painted and what was left. Wrapped DirectDraw objects and a failing allocation bring about the
 * errors that a working display would not give.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "bitmap_bytes.h"
#include "delegating_direct_draw.h"
#include "delegating_surface.h"
#include "failing_allocation.h"
#include "picture.h"
#include "scratch_folder.h"
#include "screen_fixtures.h"
#include "surface_pixels.h"

namespace {

const COLORREF red = RGB(255, 0, 0);
const COLORREF green = RGB(0, 255, 0);
const COLORREF blue = RGB(0, 0, 255);
const COLORREF white = RGB(255, 255, 255);

// Quadrants of a 2n x 2n bitmap: red top-left, green top-right, blue bottom-left, white bottom-right.
COLORREF quadrant(int x, int y, int half) {
  // The first index is the lower half and the second the right half. With half = 3, the point (2,
  // 3) picks colors[1][0], blue.
  static const COLORREF colors[2][2] = {{red, green}, {blue, white}};
  return colors[y >= half][x >= half];
}

// The size should be even, or the halves are not equal.
void writeQuadrants(const char* path, int size) {
  writeFileBytes(path, rgbBitmapFileBytes(size, size, [size](int x, int y) { return quadrant(x, y, size / 2); }));
}

// The size 0 x 0 without LR_DEFAULTSIZE keeps the file's own size. The caller deletes the bitmap.
HBITMAP loadFile(const char* path) {
  return static_cast<HBITMAP>(LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADFROMFILE));
}

// Reports a pixel format with the given flags, whatever the surface really has.
class PixelFlagsSurface : public DelegatingSurface {
 public:
  PixelFlagsSurface(IDirectDrawSurface7* inner, DWORD flags) : DelegatingSurface(inner), flags(flags) {}
  HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 description) override {
    // The real description is filled in first and only the flags are then replaced, so size, pitch
    // and the other fields stay true.
    HRESULT result = DelegatingSurface::GetSurfaceDesc(description);
    description->ddpfPixelFormat.dwFlags = flags;
    return result;
  }
  DWORD flags;
};

// Refuses only the device context, with a code that the tests can recognise when it comes back out
// of the factories.
class NoDeviceContextSurface : public DelegatingSurface {
 public:
  using DelegatingSurface::DelegatingSurface;
  HRESULT STDMETHODCALLTYPE GetDC(HDC*) override { return DDERR_CANTCREATEDC; }
};

// Hands out its surfaces wrapped so that GDI cannot reach them; the wrappers live as long as it.
class NoDeviceContextDirectDraw : public DelegatingDirectDraw {
 public:
  using DelegatingDirectDraw::DelegatingDirectDraw;
  HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE7* surface,
                                          IUnknown* outer) override {
    HRESULT result = DelegatingDirectDraw::CreateSurface(description, surface, outer);
    // A failed creation is passed on as it is. After a successful one the caller gets the wrapper,
    // whose address stays the same when the vector grows, because the vector holds pointers.
    if (SUCCEEDED(result)) {
      wrappers.push_back(std::make_unique<NoDeviceContextSurface>(*surface));
      *surface = wrappers.back().get();
    }
    return result;
  }
  std::vector<std::unique_ptr<NoDeviceContextSurface>> wrappers;
};

// 16 bits per pixel, so that the expected pixels are 5-6-5 values.
using Factories = FullScreenTest;

// A marker to compare with, not a picture: it lets a test tell a pointer that was set to null from
// one that was not touched.
Picture* const unwritten = reinterpret_cast<Picture*>(0x1234);

TEST_F(Factories, BitmapPictureHasTheFilesOwnSizeAndContent) {
  writeQuadrants("factory-quadrants.bmp", 6);
  Picture* picture = unwritten;
  // A requested size of 0 x 0 takes the size from the file. The 6 x 6 surface then needs no
  // stretching, so every pixel can be checked exactly.
  ASSERT_EQ(screen.newPictureFromBitmap(&picture, "factory-quadrants.bmp", 0, 0), S_OK);
  const DDSURFACEDESC2 description = describeSurface(picture->surface());
  EXPECT_EQ(description.dwWidth, 6u);
  EXPECT_EQ(description.dwHeight, 6u);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(pixelAt(picture->surface(), x, y), rgb565(quadrant(x, y, 3))) << x << "," << y;
  EXPECT_FALSE(picture->hasSourceKey());
  delete picture;
}

// The 20 x 20 file grows by four, which puts the quadrants' borders at 40. The points checked are
// at least 20 pixels away from them.
TEST_F(Factories, BitmapPictureOfARequestedSizeIsStretched) {
  writeQuadrants("factory-quadrants-small.bmp", 20);
  Picture* picture = nullptr;
  ASSERT_EQ(screen.newPictureFromBitmap(&picture, "factory-quadrants-small.bmp", 80, 80), S_OK);
  const DDSURFACEDESC2 description = describeSurface(picture->surface());
  EXPECT_EQ(description.dwWidth, 80u);
  EXPECT_EQ(description.dwHeight, 80u);
  // Away from the quadrants' borders, which GDI may blend while it stretches.
  for (POINT at : {POINT{0, 0}, POINT{20, 20}, POINT{60, 20}, POINT{20, 60}, POINT{60, 60}, POINT{79, 79}})
    EXPECT_EQ(pixelAt(picture->surface(), at.x, at.y), rgb565(quadrant(at.x, at.y, 40))) << at.x << "," << at.y;
  delete picture;
}

TEST_F(Factories, MissingBitmapFailsWithNoPicture) {
  Picture* picture = unwritten;
  // Starting from the marker shows that the factory itself wrote the null.
  EXPECT_EQ(screen.newPictureFromBitmap(&picture, "no-such-bitmap.bmp", 0, 0), E_FAIL);
  EXPECT_EQ(picture, nullptr);
}

TEST_F(Factories, FailedPaintingHandsThePictureOverWithTheCode) {
  // The surfaces of the pictures below are wrappers owned by noGdi, so the pictures are deleted
  // before it goes out of scope. It is declared before the substitute and therefore outlives it.
  NoDeviceContextDirectDraw noGdi(screen.directDrawObject);
  Substitute<IDirectDraw7> substitute(screen.directDrawObject, &noGdi);
  writeQuadrants("factory-unpaintable.bmp", 2);
  Picture* picture = nullptr;
  // The surface could be made and only the painting failed. The caller gets the code of the
  // refused device context together with a picture that it has to delete.
  EXPECT_EQ(screen.newPictureFromBitmap(&picture, "factory-unpaintable.bmp", 0, 0), DDERR_CANTCREATEDC);
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->surface(), nullptr);
  delete picture;

  // The text factory follows the same rule as the bitmap factory.
  EXPECT_EQ(screen.newPictureFromText(&picture, nullptr, "text", white, red), DDERR_CANTCREATEDC);
  ASSERT_NE(picture, nullptr);
  delete picture;
}

TEST_F(Factories, SurfaceThatCannotBeMadeLeavesNoPicture) {
  Picture* picture = unwritten;
  // A width of 0 gets past the factory's own argument checks and is refused when the surface is
  // created, so the pointer is set to null, unlike for a refused argument.
  EXPECT_EQ(screen.newPicture(&picture, 0, 4), DDERR_INVALIDPARAMS);
  EXPECT_EQ(picture, nullptr);
}

TEST_F(Factories, NoMemoryForThePictureLeavesNothing) {
  writeQuadrants("factory-no-memory.bmp", 2);
  Picture* picture = unwritten;
  {
    // Only a non-throwing allocation of exactly this size fails, and only within these braces. The
    // marker is put back before each factory, so that a null left by the one before cannot pass
    // for its own.
    FailingAllocation noMemory(sizeof(Picture));
    EXPECT_EQ(screen.newPicture(&picture, 4, 4), E_OUTOFMEMORY);
  }
  EXPECT_EQ(picture, nullptr);
  picture = unwritten;
  {
    FailingAllocation noMemory(sizeof(Picture));
    EXPECT_EQ(screen.newPictureFromBitmap(&picture, "factory-no-memory.bmp", 0, 0), E_OUTOFMEMORY);
  }
  EXPECT_EQ(picture, nullptr);
  picture = unwritten;
  {
    FailingAllocation noMemory(sizeof(Picture));
    EXPECT_EQ(screen.newPictureFromText(&picture, nullptr, "text", white, red), E_OUTOFMEMORY);
  }
  EXPECT_EQ(picture, nullptr);
}

TEST(FactoryArguments, AreCheckedBeforeTheOutputIsTouched) {
  ScratchFolder files;
  writeQuadrants("factory-arguments.bmp", 2);
  Screen unopened;
  Picture* picture = unwritten;
  // On a screen that was never opened, the plain factory answers E_POINTER while the other two
  // answer E_INVALIDARG. The pointer keeps its marker in all three cases.
  EXPECT_EQ(unopened.newPicture(&picture, 4, 4), E_POINTER);
  EXPECT_EQ(unopened.newPictureFromBitmap(&picture, "factory-arguments.bmp", 0, 0), E_INVALIDARG);
  EXPECT_EQ(unopened.newPictureFromText(&picture, nullptr, "text", white, red), E_INVALIDARG);
  EXPECT_EQ(picture, unwritten);

  TestWindow window;
  // This screen is open, so that in each call below the null argument is the only thing wrong.
  Screen screen;
  ASSERT_EQ(screen.openFullScreen(window.handle(), 800, 600, 16), S_OK);
  EXPECT_EQ(screen.newPicture(nullptr, 4, 4), E_INVALIDARG);
  EXPECT_EQ(screen.newPictureFromBitmap(nullptr, "factory-arguments.bmp", 0, 0), E_INVALIDARG);
  EXPECT_EQ(screen.newPictureFromBitmap(&picture, nullptr, 0, 0), E_INVALIDARG);
  EXPECT_EQ(screen.newPictureFromText(nullptr, nullptr, "text", white, red), E_INVALIDARG);
  EXPECT_EQ(screen.newPictureFromText(&picture, nullptr, nullptr, white, red), E_INVALIDARG);
  EXPECT_EQ(picture, unwritten);
}

// An 8 x 8 picture filled blue, to paint on.
class Painting : public FullScreenTest {
 protected:
  void SetUp() override {
    // The base has to open the screen first, as the picture is created from it.
    FullScreenTest::SetUp();
    ASSERT_EQ(screen.newPicture(&picture, 8, 8), S_OK);
    fillPixels(picture->surface(), rgb565(blue));
  }
  // Runs even when the set-up failed. The pointer is then null, and deleting null does nothing.
  void TearDown() override { delete picture; }

  bool allPixelsAre(COLORREF color) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (pixelAt(picture->surface(), x, y) != rgb565(color)) return false;
    return true;
  }

  Picture* picture = nullptr;
};

TEST_F(Painting, BitmapPartIsStretchedOverTheWholeSurface) {
  // In the 4 x 4 file each quadrant is 2 x 2, so every part named here lies within one colour and
  // must fill all 64 pixels with it. The last two are single pixels: (3, 3) is white and (0, 0)
  // red.
  struct Case {
    int x, y, width, height;
    COLORREF everywhere;
  } cases[] = {{2, 0, 2, 2, green}, {0, 2, 2, 2, blue}, {3, 3, 1, 1, white}, {0, 0, 1, 1, red}};
  writeQuadrants("paint-quadrants.bmp", 4);
  HBITMAP bitmap = loadFile("paint-quadrants.bmp");
  ASSERT_NE(bitmap, nullptr);
  for (const Case& c : cases) {
    // Black is none of the four colours, so a pixel that the painting missed, or one left from the
    // case before, would show.
    fillPixels(picture->surface(), 0);
    EXPECT_EQ(picture->paintBitmap(bitmap, c.x, c.y, c.width, c.height), S_OK);
    EXPECT_TRUE(allPixelsAre(c.everywhere)) << c.x << "," << c.y;
  }
  // A size of 0 x 0 is the whole bitmap.
  EXPECT_EQ(picture->paintBitmap(bitmap, 0, 0, 0, 0), S_OK);
  // Opposite corners of the picture show opposite corners of the bitmap, which proves that all of
  // it was used and not only one quadrant.
  EXPECT_EQ(pixelAt(picture->surface(), 0, 0), rgb565(red));
  EXPECT_EQ(pixelAt(picture->surface(), 7, 7), rgb565(white));
  // Borrowed: the caller's bitmap is still there.
  BITMAP info = {};
  // GetObjectA returns the number of bytes it stored, and 0 for a handle that is no longer valid.
  EXPECT_EQ(GetObjectA(bitmap, sizeof(info), &info), static_cast<int>(sizeof(info)));
  DeleteObject(bitmap);
}

// The flag for a four-character code is refused only when it stands alone: together with the RGB
// flag the painting goes ahead. The colour afterwards shows that a refusal leaves the surface as
// it was.
TEST_F(Painting, OnlyAFormatOfNothingButFourccIsRefused) {
  struct Case {
    DWORD flags;
    HRESULT result;
    COLORREF afterwards;
  } cases[] = {
      {DDPF_FOURCC, E_NOTIMPL, blue},
      {DDPF_FOURCC | DDPF_RGB, S_OK, red},
      {DDPF_RGB, S_OK, red},
  };
  writeFileBytes("paint-red.bmp", rgbBitmapFileBytes(1, 1, [](int, int) { return red; }));
  HBITMAP bitmap = loadFile("paint-red.bmp");
  for (const Case& c : cases) {
    // Blue again for each case, since a successful one leaves the picture red and the next could
    // then pass without painting.
    fillPixels(picture->surface(), rgb565(blue));
    // The view paints through the wrapper onto the fixture's own surface, which is why the result
    // can be read from picture. The wrapper is declared first, so it is still there when the view
    // is destroyed.
    PixelFlagsSurface reported(picture->surface(), c.flags);
    Picture view;
    view.adopt(&reported);
    EXPECT_EQ(view.paintBitmap(bitmap, 0, 0, 0, 0), c.result) << std::hex << c.flags;
    EXPECT_TRUE(allPixelsAre(c.afterwards)) << std::hex << c.flags;
  }
  DeleteObject(bitmap);
}

TEST_F(Painting, NothingToPaintWithIsRefused) {
  // Has no surface, so painting on it must fail even when everything else in the call is in order.
  Picture empty;
  writeQuadrants("paint-refused.bmp", 2);
  HBITMAP bitmap = loadFile("paint-refused.bmp");
  EXPECT_EQ(picture->paintBitmap(nullptr, 0, 0, 0, 0), E_INVALIDARG);
  EXPECT_EQ(empty.paintBitmap(bitmap, 0, 0, 0, 0), E_INVALIDARG);
  EXPECT_EQ(empty.paintBitmapFile("paint-refused.bmp", 0, 0), E_INVALIDARG);
  EXPECT_EQ(picture->paintBitmapFile(nullptr, 0, 0), E_INVALIDARG);
  EXPECT_EQ(empty.paintText(nullptr, "text", 0, 0, white, red), E_INVALIDARG);
  EXPECT_EQ(picture->paintText(nullptr, nullptr, 0, 0, white, red), E_INVALIDARG);
  // A name that leads to no file is a failure to load and not a bad argument, hence the other
  // code.
  EXPECT_EQ(picture->paintBitmapFile("no-such-bitmap.bmp", 0, 0), E_FAIL);
  // One check after all the calls is enough: had any of them painted, some pixel would no longer
  // be blue.
  EXPECT_TRUE(allPixelsAre(blue));
  DeleteObject(bitmap);
}

TEST_F(Painting, BitmapFileIsStretchedOverTheSurface) {
  writeQuadrants("paint-file.bmp", 2);
  // Each pixel of the 2 x 2 file covers a 4 x 4 block of the 8 x 8 surface. The corners are the
  // points furthest from the borders between the blocks.
  EXPECT_EQ(picture->paintBitmapFile("paint-file.bmp", 0, 0), S_OK);
  EXPECT_EQ(pixelAt(picture->surface(), 0, 0), rgb565(red));
  EXPECT_EQ(pixelAt(picture->surface(), 7, 0), rgb565(green));
  EXPECT_EQ(pixelAt(picture->surface(), 0, 7), rgb565(blue));
  EXPECT_EQ(pixelAt(picture->surface(), 7, 7), rgb565(white));
}

// Measures with the screen's device context, giving the test a size that does not come from the
// code under test. A null font leaves the context's current font in place.
SIZE screenTextExtent(HFONT font, const char* text) {
  HDC dc = GetDC(nullptr);
  if (font != nullptr) SelectObject(dc, font);
  SIZE extent = {};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &extent);
  ReleaseDC(nullptr, dc);
  return extent;
}

TEST_F(Factories, TextPictureIsTheTextsExtentFilledOpaque) {
  // Without antialiasing a glyph pixel has exactly the foreground colour, so the count below can
  // look for pure white. The negative height asks for the height of the characters and not of the
  // whole cell.
  HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           NONANTIALIASED_QUALITY, DEFAULT_PITCH, "DejaVu Sans");
  ASSERT_NE(font, nullptr);
  // Null stands for the current font, so the same checks cover a text without a font and one with
  // a font of its own.
  for (HFONT used : {HFONT{nullptr}, font}) {
    const SIZE extent = screenTextExtent(used, "Quorrel");
    ASSERT_GT(extent.cx, 0);
    Picture* picture = nullptr;
    ASSERT_EQ(screen.newPictureFromText(&picture, used, "Quorrel", red, white), S_OK);
    const DDSURFACEDESC2 description = describeSurface(picture->surface());
    EXPECT_EQ(description.dwWidth, static_cast<DWORD>(extent.cx));
    EXPECT_EQ(description.dwHeight, static_cast<DWORD>(extent.cy));
    // The cell's corner is background; the glyphs are foreground.
    EXPECT_EQ(pixelAt(picture->surface(), 0, 0), rgb565(red));
    int foreground = 0;
    for (LONG y = 0; y < extent.cy; ++y)
      for (LONG x = 0; x < extent.cx; ++x) foreground += pixelAt(picture->surface(), x, y) == rgb565(white);
    // How many pixels the glyphs cover depends on the font, so the test asks only that there are
    // some.
    EXPECT_GT(foreground, 0);
    delete picture;
  }
  DeleteObject(font);
}

TEST_F(Painting, TextWithoutAFontGoesAtItsPositionInTheCurrentFont) {
  // The fixture's 8 x 8 picture has no room for a text at (10, 20), so a larger one is made here.
  Picture* wide = nullptr;
  ASSERT_EQ(screen.newPicture(&wide, 200, 60), S_OK);
  fillPixels(wide->surface(), rgb565(blue));
  const SIZE extent = screenTextExtent(nullptr, "Wq");
  ASSERT_EQ(wide->paintText(nullptr, "Wq", 10, 20, red, white), S_OK);
  // These points lie on both sides of the text's box. With an extent of 30 x 16 it would cover
  // columns 10 to 39 and rows 20 to 35, so (9, 20), (10, 19), (40, 20) and (10, 36) must still be
  // blue.
  EXPECT_EQ(pixelAt(wide->surface(), 9, 20), rgb565(blue));
  EXPECT_EQ(pixelAt(wide->surface(), 10, 19), rgb565(blue));
  EXPECT_EQ(pixelAt(wide->surface(), 10, 20), rgb565(red));
  // The last pixel of the box may belong to a glyph or to the background, so it is only required
  // not to be blue.
  EXPECT_NE(pixelAt(wide->surface(), 10 + extent.cx - 1, 20 + extent.cy - 1), rgb565(blue));
  EXPECT_EQ(pixelAt(wide->surface(), 10 + extent.cx, 20), rgb565(blue));
  EXPECT_EQ(pixelAt(wide->surface(), 10, 20 + extent.cy), rgb565(blue));
  delete wide;
}

}  // namespace
