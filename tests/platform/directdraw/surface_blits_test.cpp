// Fills and copies between surfaces, checked on the pixels they leave.
#include <climits>
#include <string>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// Every pixel a different value inside the format's range, none of them `avoid`.
std::vector<uint32_t> distinctPixels(size_t count, uint32_t mask, uint32_t seed, uint32_t avoid) {
  // The values come from a linear congruential sequence cut down to the mask. The multiplier
  // leaves 1 when divided by 4 and the increment is odd, so for a mask of contiguous low bits the
  // sequence visits each value once before repeating. With mask 0xFFFF, 65536 values pass before a
  // repeat, far more than a test asks for. The same seed gives the same pixels on each run, so a
  // failure can be reproduced.
  std::vector<uint32_t> pixels;
  uint32_t value = seed;
  while (pixels.size() < count) {
    // The seed itself is not emitted, only what follows it: seed 3 with mask 0xFFFF gives 0x1B80
    // first. Unsigned arithmetic makes the wrap at 32 bits well defined.
    value = (value * 1103515245u + 12345u) & mask;
    // A skipped value still advances the sequence, so leaving one out creates no duplicate and the
    // loop goes on until the count is reached.
    if (value != avoid) pixels.push_back(value);
  }
  return pixels;
}

// GoogleTest builds a new fixture for each test, so no test sees another's surfaces, clippers or
// cooperative level. As a member, the DirectDraw object also outlives the surfaces that a test
// body holds in local variables.
class SurfaceBlits : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

TEST_F(SurfaceBlits, ColourFillWritesTheRawValueIntoTheRectangleOnly) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 6, 4, &format.format);
    // The old pixels avoid the fill value. Otherwise a pixel that the fill missed, or one it
    // wrongly touched, could pass unnoticed.
    std::vector<uint32_t> before = distinctPixels(24, format.pixelMask, 7, 0x00FF00 & format.pixelMask);
    writePixels(surface.get(), before);

    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    // The fill colour is a raw pixel value in the surface's own format, not an RGB triple, so it
    // is masked to the bits the format has. A mask of 0xFFFF turns it into 0xFF00.
    effects.dwFillColor = 0x00FF00 & format.pixelMask;
    RECT area = {1, 1, 4, 3};
    ASSERT_EQ(surface->Blt(&area, NULL, NULL, DDBLT_COLORFILL, &effects), DD_OK);

    std::vector<uint32_t> after = readPixels(surface.get());
    for (LONG y = 0; y < 4; ++y) {
      for (LONG x = 0; x < 6; ++x) {
        // Rectangles exclude their right and bottom edges: {1, 1, 4, 3} covers columns 1 to 3 and
        // rows 1 to 2, six of the 24 pixels.
        bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
        EXPECT_EQ(after[y * 6 + x], inside ? effects.dwFillColor : before[y * 6 + x]) << x << "," << y;
      }
    }
  }
}

TEST_F(SurfaceBlits, ColourFillOfTheWholeSurfaceClearsIt) {
  // Tests that take entry 1 of everyFormat() pair it with values up to 0xFFFF, so that entry has
  // to remain a format that can hold 16 bits per pixel.
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 5, 3, &everyFormat()[1].format);
  // Zero is kept out of the starting pixels because it is also the fill colour, left at zero by
  // the empty initialiser. Each of the 15 pixels therefore has to change for the test to pass.
  writePixels(surface.get(), distinctPixels(15, 0xFFFF, 3, 0));
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects), DD_OK);
  EXPECT_EQ(readPixels(surface.get()), std::vector<uint32_t>(15, 0));
}

TEST_F(SurfaceBlits, BltFastWithoutTheKeyFlagCopiesKeyPixelsToo) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 3, 3, &format.format);
    Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 3, 3, &format.format);
    std::vector<uint32_t> sourcePixels = distinctPixels(9, format.pixelMask, 2, 0);
    writePixels(source.get(), sourcePixels);
    writePixels(target.get(), distinctPixels(9, format.pixelMask, 9, 0));
    // The key is the colour of the centre pixel, index 4 of 3 x 3. A copy that honoured it would
    // leave the target's old value there and the comparison would fail.
    DDCOLORKEY colorKey = {sourcePixels[4], sourcePixels[4]};
    ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &colorKey), DD_OK);

    ASSERT_EQ(target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(readPixels(target.get()), sourcePixels);
  }
}

TEST_F(SurfaceBlits, BltFastCopiesAPartOfTheSourceToAPoint) {
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 4, &everyFormat()[1].format);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 5, 3, &everyFormat()[1].format);
  std::vector<uint32_t> sourcePixels = distinctPixels(16, 0xFFFF, 4, 0);
  writePixels(source.get(), sourcePixels);
  std::vector<uint32_t> targetPixels = distinctPixels(15, 0xFFFF, 8, 0);
  writePixels(target.get(), targetPixels);

  RECT part = {1, 2, 3, 4};  // 2 x 2 from (1, 2)
  ASSERT_EQ(target->BltFast(3, 1, source.get(), &part, DDBLTFAST_NOCOLORKEY), DD_OK);

  // The target is 5 wide and the source 4, so the two index formulas differ: source (1, 2) is
  // index 9 and lands on target (3, 1), index 8. The other eleven target pixels must keep their
  // values.
  std::vector<uint32_t> expected = targetPixels;
  expected[1 * 5 + 3] = sourcePixels[2 * 4 + 1];
  expected[1 * 5 + 4] = sourcePixels[2 * 4 + 2];
  expected[2 * 5 + 3] = sourcePixels[3 * 4 + 1];
  expected[2 * 5 + 4] = sourcePixels[3 * 4 + 2];
  EXPECT_EQ(readPixels(target.get()), expected);
}

TEST_F(SurfaceBlits, BltFastThatDoesNotFitFailsWholeAndDrawsNothing) {
  // The sizes behind the cases are a 4 x 3 source and a 6 x 4 target: x = 3 would end at column 7,
  // y = 2 at row 5. A negative coordinate turns into a huge DWORD, and adding the width in 32 bits
  // wraps it back to a small number: 4294967295 + 4 gives 3. A bounds check on that sum alone
  // would let it through.
  struct Case {
    const char* name;
    DWORD x, y;
    bool partOfSource;
    RECT sourceRect;
  } cases[] = {
      {"sticks out on the right", 3, 0, false, {}},
      {"sticks out at the bottom", 0, 2, false, {}},
      {"negative x arrives huge", static_cast<DWORD>(-1), 0, false, {}},
      {"negative y arrives huge", 0, static_cast<DWORD>(-2), false, {}},
      {"source rectangle past the source's right edge", 0, 0, true, {2, 0, 5, 2}},
      {"source rectangle starting left of the source", 0, 0, true, {-1, 0, 2, 2}},
      {"empty source rectangle", 0, 0, true, {1, 1, 1, 2}},
      {"inverted source rectangle", 0, 0, true, {3, 0, 1, 2}},
  };
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 3, &everyFormat()[1].format);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 6, 4, &everyFormat()[1].format);
  writePixels(source.get(), distinctPixels(12, 0xFFFF, 1, 0));
  std::vector<uint32_t> targetPixels = distinctPixels(24, 0xFFFF, 6, 0);
  writePixels(target.get(), targetPixels);
  // The loop variable is not const because BltFast takes its source rectangle through a non-const
  // pointer.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(target->BltFast(c.x, c.y, source.get(), c.partOfSource ? &c.sourceRect : NULL, DDBLTFAST_NOCOLORKEY),
              DDERR_INVALIDRECT);
    // Comparing the whole target after each case shows that the part which would have fitted was
    // not drawn either. It also means that each case starts from the same pixels.
    EXPECT_EQ(readPixels(target.get()), targetPixels);
  }
}

TEST_F(SurfaceBlits, BltFastThatJustFitsTheBottomRightCornerSucceeds) {
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 3, &everyFormat()[1].format);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 6, 4, &everyFormat()[1].format);
  writePixels(source.get(), distinctPixels(12, 0xFFFF, 1, 0));
  // This is the limit of the refusals above: 2 + 4 = 6 and 1 + 3 = 4 equal the target's size
  // exactly, so a check with >= instead of > would wrongly refuse it. The last pixel of each
  // surface is then compared.
  EXPECT_EQ(target->BltFast(2, 1, source.get(), NULL, DDBLTFAST_NOCOLORKEY), DD_OK);
  EXPECT_EQ(readPixels(target.get())[3 * 6 + 5], readPixels(source.get())[2 * 4 + 3]);
}

TEST_F(SurfaceBlits, BltCopiesTheWholeSourceAndStretchesItOntoALargerRectangle) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 2, 2, &format.format);
    Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 5, 4, &format.format);
    std::vector<uint32_t> sourcePixels = distinctPixels(4, format.pixelMask, 12, 0);
    writePixels(source.get(), sourcePixels);
    std::vector<uint32_t> targetPixels = distinctPixels(20, format.pixelMask, 13, 0);
    writePixels(target.get(), targetPixels);

    // The destination is 4 x 4, twice the source each way, and leaves out column 0 so that a copy
    // spilling to the left is caught.
    RECT doubled = {1, 0, 5, 4};
    ASSERT_EQ(target->Blt(&doubled, source.get(), NULL, DDBLT_WAIT, NULL), DD_OK);

    std::vector<uint32_t> expected = targetPixels;
    for (LONG y = 0; y < 4; ++y) {
      // Each source pixel becomes a 2 x 2 block without blending. Target (3, 2) takes source
      // column (3 - 1) / 2 = 1 and row 2 / 2 = 1, which is index 3.
      for (LONG x = 1; x < 5; ++x) expected[y * 5 + x] = sourcePixels[(y / 2) * 2 + (x - 1) / 2];
    }
    EXPECT_EQ(readPixels(target.get()), expected);
  }
}

// The keyed copies: BltFast with the source's key, Blt with it, and Blt with a key of its own.
enum class KeyedCopy { BltFastSourceKey, BltSourceKey, BltKeyInTheCall };

TEST_F(SurfaceBlits, KeyedCopiesKeepTheTargetUnderKeyPixelsAndCopyTheRest) {
  const struct {
    const char* name;
    KeyedCopy copy;
  } ways[] = {{"BltFast with the source's key", KeyedCopy::BltFastSourceKey},
              {"Blt with the source's key", KeyedCopy::BltSourceKey},
              {"Blt with a key given in the call", KeyedCopy::BltKeyInTheCall}};
  for (const auto& way : ways) {
    for (const FormatCase& format : everyFormat()) {
      SCOPED_TRACE(std::string(way.name) + ", " + format.name);
      const uint32_t key = 0x07E0 & format.pixelMask;
      Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 2, &format.format);
      Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 6, 4, &format.format);
      // The key is first kept out of both surfaces and then planted at chosen places, so exactly
      // three source pixels carry it: both ends of the first row and the second pixel of the next.
      std::vector<uint32_t> sourcePixels = distinctPixels(8, format.pixelMask, 11, key);
      sourcePixels[0] = sourcePixels[3] = sourcePixels[5] = key;
      writePixels(source.get(), sourcePixels);
      std::vector<uint32_t> targetPixels = distinctPixels(24, format.pixelMask, 5, key);
      writePixels(target.get(), targetPixels);
      DDCOLORKEY colorKey = {key, key};
      DDBLTFX effects{};
      effects.dwSize = sizeof effects;
      effects.ddckSrcColorkey = colorKey;
      // When the key travels in the call, the source is left without one of its own, so a pass can
      // only come from the key in the effects record.
      if (way.copy != KeyedCopy::BltKeyInTheCall) {
        ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &colorKey), DD_OK);
      }

      // This is the rectangle BltFast covers when it puts the 4 x 2 source at (1, 2), so one
      // expected picture serves the three ways.
      RECT at = {1, 2, 5, 4};
      switch (way.copy) {
        case KeyedCopy::BltFastSourceKey:
          ASSERT_EQ(target->BltFast(1, 2, source.get(), NULL, DDBLTFAST_SRCCOLORKEY), DD_OK);
          break;
        case KeyedCopy::BltSourceKey:
          ASSERT_EQ(target->Blt(&at, source.get(), NULL, DDBLT_KEYSRC | DDBLT_WAIT, NULL), DD_OK);
          break;
        case KeyedCopy::BltKeyInTheCall:
          ASSERT_EQ(target->Blt(&at, source.get(), NULL, DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT, &effects), DD_OK);
          break;
      }

      std::vector<uint32_t> expected = targetPixels;
      for (size_t i = 0; i < sourcePixels.size(); ++i) {
        // Source index i is turned into a column and row of the 4-wide source, then shifted by (1,
        // 2) in the 6-wide target. Index 6 is column 2, row 1, and goes to (2 + 1) * 6 + 1 + 2 =
        // 21.
        if (sourcePixels[i] != key) expected[(2 + i / 4) * 6 + 1 + i % 4] = sourcePixels[i];
      }
      EXPECT_EQ(readPixels(target.get()), expected);
    }
  }
}

TEST_F(SurfaceBlits, AStretchedKeyedBltLeavesTheTargetWhereTheScaledSourceHoldsTheKey) {
  const DDPIXELFORMAT& format = everyFormat()[1].format;
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 2, 1, &format);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 4, 1, &format);
  // Each source pixel covers two target pixels. The first holds the key, so the left pair keeps
  // its 9s, while the second puts 2 in the right pair.
  writePixels(source.get(), {1, 2});
  writePixels(target.get(), {9, 9, 9, 9});
  DDCOLORKEY key = {1, 1};
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  ASSERT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYSRC | DDBLT_WAIT, NULL), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{9, 9, 2, 2}));
}

TEST_F(SurfaceBlits, AKeyedBltNeedsAKeyToKeyOn) {
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 4);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 4, 4);
  // The source has had no SetColorKey, so the first call finds no key on the surface. The second
  // asks for the key in the effects record but passes no record.
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYSRC | DDBLT_WAIT, NULL), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT, NULL), DDERR_INVALIDPARAMS);
}

TEST_F(SurfaceBlits, BltWithoutClipperRefusesRectanglesOutsideTheSurface) {
  // Against the 6 x 4 surface the first two rectangles cross an edge, and the last two have no
  // positive width. With no clipper attached such a rectangle is refused, not trimmed to the part
  // that fits.
  struct Case {
    const char* name;
    RECT area;
  } cases[] = {
      {"past the right edge", {2, 0, 7, 2}},
      {"left of the surface", {-2, 0, 3, 2}},
      {"empty", {3, 1, 3, 3}},
      {"inverted", {4, 1, 2, 3}},
  };
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 6, 4, &everyFormat()[1].format);
  std::vector<uint32_t> pixels = distinctPixels(24, 0xFFFF, 21, 0);
  writePixels(surface.get(), pixels);
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = 0x1234;
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(surface->Blt(&c.area, NULL, NULL, DDBLT_COLORFILL, &effects), DDERR_INVALIDRECT);
    EXPECT_EQ(readPixels(surface.get()), pixels);
  }
}

TEST_F(SurfaceBlits, BltNeedsASourceOrAFillRecord) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  // The first call asks for a fill but gives no record to take the colour from. The second names
  // neither a source surface nor an operation that can do without one.
  EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, NULL), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_WAIT, NULL), DDERR_INVALIDPARAMS);
}

TEST_F(SurfaceBlits, ColourFillRefusesAFillRecordOfTheWrongSize) {
  // Wine does not look at the record's size.
  if (runningOnWine()) GTEST_SKIP() << "Wine fills whatever dwSize says";
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  DDBLTFX effects{};
  // DirectDraw structures carry their own size so that the callee can tell which layout it was
  // given. Four bytes too few matches no DDBLTFX.
  effects.dwSize = sizeof effects - 4;
  EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects), DDERR_INVALIDPARAMS);
}

// A windowed program's primary is the whole screen; its clipper keeps blits inside the window.
TEST_F(SurfaceBlits, BltToAClippedPrimaryStaysInsideTheWindowsClientArea) {
  HWND window = makePopupWindow(100, 50, 200, 150);
  ASSERT_NE(window, (HWND)NULL);
  // A cooperative level has to be set before CreateSurface will make a surface. The normal level
  // leaves the display mode alone, so the screen's width has to be asked for below.
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* primaryMade = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &primaryMade, NULL), DD_OK);
  Ref<IDirectDrawSurface7> primary(primaryMade);
  DWORD screenWidth = widthOf(primary.get());

  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = 0x0841;
  // The whole screen gets a known colour before the clipper is attached. Done afterwards, the fill
  // would be confined to the window and the pixels around it would be unknown.
  ASSERT_EQ(primary->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);

  IDirectDrawClipper* clipperMade = nullptr;
  ASSERT_EQ(directDraw->CreateClipper(0, &clipperMade, NULL), DD_OK);
  Ref<IDirectDrawClipper> clipper(clipperMade);
  ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
  ASSERT_EQ(primary->SetClipper(clipper.get()), DD_OK);

  // From the window's client area to past the screen's right edge.
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 40, 30);
  DDBLTFX sourceFill{};
  sourceFill.dwSize = sizeof sourceFill;
  sourceFill.dwFillColor = 0xF81F;
  ASSERT_EQ(source->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &sourceFill), DD_OK);
  // The rectangle starts inside the client area on the left, above it at the top, and runs 50
  // pixels past the screen. Without a clipper that last part alone would have it refused.
  RECT area = {150, 20, static_cast<LONG>(screenWidth) + 50, 120};
  ASSERT_EQ(primary->Blt(&area, source.get(), NULL, DDBLT_WAIT, NULL), DD_OK);

  std::vector<uint32_t> pixels = readPixels(primary.get());
  RECT client = {100, 50, 300, 200};
  for (LONG y = 0; y < 220; y += 5) {
    for (LONG x = 0; x < 400; x += 5) {
      // What is drawn is the overlap of the rectangle and the client area: columns 150 to 299 and
      // rows 50 to 119. The source has a single colour, so the stretching does not affect the
      // expected value. Sampling every fifth pixel still lands on both sides of each edge, such as
      // 145 and 150.
      bool drawn = x >= area.left && x < client.right && y >= client.top && y < area.bottom;
      EXPECT_EQ(pixels[y * screenWidth + x], drawn ? 0xF81Fu : 0x0841u) << x << "," << y;
    }
  }
  // The clipper and the cooperative level both refer to the window, so they are undone before it
  // is destroyed.
  primary->SetClipper(NULL);
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  DestroyWindow(window);
}

// With a clipper any rectangle is clipped, however far it reaches; a copy wider or taller than
// a LONG can count cannot be scaled in 32-bit coordinates and is refused.
TEST_F(SurfaceBlits, ClippedBltsTakeHugeRectanglesAndRefuseCopiesBeyondALong) {
  // The window sits at the screen's origin and has the target's size, so clipping to its client
  // area leaves the whole 64 x 64 target open to drawing.
  HWND window = makePopupWindow(0, 0, 64, 64);
  ASSERT_NE(window, (HWND)NULL);
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 64, 64);
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 16, 16);
  // The source avoids the fill colour, so a copy that drew anything before being refused would
  // show up against the fill.
  std::vector<uint32_t> sourcePixels = distinctPixels(16 * 16, 0xFFFF, 7, 0x0841);
  writePixels(source.get(), sourcePixels);
  IDirectDrawClipper* clipperMade = nullptr;
  ASSERT_EQ(directDraw->CreateClipper(0, &clipperMade, NULL), DD_OK);
  Ref<IDirectDrawClipper> clipper(clipperMade);
  ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
  ASSERT_EQ(target->SetClipper(clipper.get()), DD_OK);
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = 0x0841;

  // This rectangle is 4294967295 wide, about twice what a LONG can hold. A fill only needs its
  // overlap with the clip region, but a copy has to scale by that width.
  RECT beyond = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
  EXPECT_EQ(target->Blt(&beyond, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
  EXPECT_EQ(target->Blt(&beyond, source.get(), NULL, DDBLT_WAIT, NULL), DDERR_INVALIDRECT);
  EXPECT_EQ(readPixels(target.get()), std::vector<uint32_t>(64 * 64, 0x0841));

  if (!runningOnWine()) {
    // Wine refuses a clipped destination that reaches far beyond its screen; the platform clips it.
    const LONG half = 1 << 30;
    // Its width and height are (2^30 - 1) + 2^30 = 2147483647, the largest LONG, so this is the
    // biggest copy that is still accepted. Target pixel 0 lies 2^30 into the rectangle, and 2^30 *
    // 16 / 2147483647 is just over 8. Pixel 63 also maps to 8, so the whole target shows the one
    // source pixel at (8, 8).
    RECT huge = {-half, -half, half - 1, half - 1};
    ASSERT_EQ(target->Blt(&huge, source.get(), NULL, DDBLT_WAIT, NULL), DD_OK);
    // Each pixel takes the source pixel under its centre: near the middle of the rectangle.
    EXPECT_EQ(readPixels(target.get()), std::vector<uint32_t>(64 * 64, sourcePixels[8 * 16 + 8]));
  }
  // The target is detached from its clipper and DirectDraw from the window before the window goes
  // away.
  target->SetClipper(NULL);
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  DestroyWindow(window);
}

}  // namespace
}  // namespace directdraw_test
