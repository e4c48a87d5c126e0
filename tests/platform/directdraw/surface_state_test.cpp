// What a surface keeps and lends: locks, colour keys, palettes and clippers.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// Exercises live DirectDraw 7 objects and compares what they report with what was put into them:
// locked memory, colour keys, palettes, private data and clippers. Each test makes its surfaces
// from the fixture's own directDraw object, changes one piece of state, reads it back and tries
// the calls that must be refused. Reference counts, read through referencesHeld, show whether a
// surface holds on to an attached object. The order of calls inside a test matters, since many
// checks rest on the state that the previous call left.
class SurfaceState : public ::testing::Test {
 protected:
  static DDSURFACEDESC2 emptyDescription() {
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    return description;
  }

  // The Ref takes over the one reference that CreatePalette hands out, so counts start at 1. A
  // failed creation is recorded but does not stop the test.
  Ref<IDirectDrawPalette> makePalette(PALETTEENTRY* entries) {
    IDirectDrawPalette* palette = nullptr;
    EXPECT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, NULL), DD_OK);
    return Ref<IDirectDrawPalette>(palette);
  }

  // GoogleTest builds a new fixture for each test, so no state passes between them. Refs local to
  // a test body go before this member, so surfaces are released ahead of the object that made
  // them.
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

TEST_F(SurfaceState, LockOfARectanglePointsAtItsTopLeftPixel) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    // An odd width means that a row's pixels need not fill lPitch, so the address check below must
    // use the pitch and not the width.
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 9, 7, &format.format);
    // The whole-surface lock supplies the base address and pitch against which the partial lock is
    // measured. It is released first because a second lock would be refused as busy.
    DDSURFACEDESC2 whole = emptyDescription();
    ASSERT_EQ(surface->Lock(NULL, &whole, DDLOCK_WAIT, NULL), DD_OK);
    ASSERT_EQ(surface->Unlock(NULL), DD_OK);

    RECT area = {2, 3, 5, 6};
    DDSURFACEDESC2 part = emptyDescription();
    ASSERT_EQ(surface->Lock(&area, &part, DDLOCK_WAIT, NULL), DD_OK);
    DWORD bytes = format.format.dwRGBBitCount / 8;
    EXPECT_EQ(part.lPitch, whole.lPitch);
    EXPECT_EQ(part.ddpfPixelFormat.dwRGBBitCount, format.format.dwRGBBitCount);
    // The area starts at column 2, row 3, so the pointer must lie three pitches and two pixels
    // past the base: 3 * lPitch + 4 bytes in a 16-bit format.
    EXPECT_EQ(static_cast<uint8_t*>(part.lpSurface),
              static_cast<uint8_t*>(whole.lpSurface) + 3 * whole.lPitch + 2 * bytes);
    std::memset(part.lpSurface, 0x5A, bytes);
    ASSERT_EQ(surface->Unlock(&area), DD_OK);

    // The mask drops the bits that are no part of a pixel in this format. The pixel written is
    // number 3 * 9 + 2 = 29 in the rows read back, and its left neighbour, 28, must not have
    // changed with it.
    uint32_t written = 0x5A5A5A5Au & format.pixelMask;
    std::vector<uint32_t> pixels = readPixels(surface.get());
    EXPECT_EQ(pixels[3 * 9 + 2], written);
    EXPECT_NE(pixels[3 * 9 + 1], written);
  }
}

TEST_F(SurfaceState, LockAnswersForWrongRecordsRectanglesAndStates) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 10, 10);
  DDSURFACEDESC2 description = emptyDescription();
  // Four bytes short of the real record, so Lock must refuse it before using the other fields.
  description.dwSize = sizeof description - 4;
  EXPECT_EQ(surface->Lock(NULL, &description, DDLOCK_WAIT, NULL), DDERR_INVALIDPARAMS);
  description.dwSize = sizeof description;
  // The right edge, 20, lies beyond the 10-pixel width. The rectangle is refused, not cut to fit.
  RECT outside = {5, 5, 20, 8};
  EXPECT_EQ(surface->Lock(&outside, &description, DDLOCK_WAIT, NULL), DDERR_INVALIDPARAMS);
  // Both locks above failed, so nothing may be left locked. This check has to come before the
  // successful lock.
  EXPECT_EQ(surface->Unlock(NULL), DDERR_NOTLOCKED);
  ASSERT_EQ(surface->Lock(NULL, &description, DDLOCK_WAIT, NULL), DD_OK);
  DDSURFACEDESC2 second = emptyDescription();
  // A second lock of the whole surface is refused while the first stands, and the Unlock that
  // follows shows that the first was not disturbed.
  EXPECT_EQ(surface->Lock(NULL, &second, DDLOCK_WAIT, NULL), DDERR_SURFACEBUSY);
  EXPECT_EQ(surface->Unlock(NULL), DD_OK);
}

TEST_F(SurfaceState, GetSurfaceDescNeedsTheRecordsOwnSize) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 10, 10);
  DDSURFACEDESC2 description = emptyDescription();
  // The record's size depends on the target, so the wrong value is chosen to differ from it: 100
  // where the record has 124 bytes, 124 anywhere else.
  description.dwSize = 124 == sizeof description ? 100 : 124;
  EXPECT_EQ(surface->GetSurfaceDesc(&description), DDERR_INVALIDPARAMS);
}

TEST_F(SurfaceState, ColourKeyIsKeptPerKindAndReportedBack) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  DDCOLORKEY key = {};
  EXPECT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);

  DDCOLORKEY green = {0x07E0, 0x07E0};
  ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &green), DD_OK);
  ASSERT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(key.dwColorSpaceLowValue, 0x07E0u);
  EXPECT_EQ(key.dwColorSpaceHighValue, 0x07E0u);
  // Source and destination keys are stored apart, so setting the first must not make the second
  // appear.
  EXPECT_EQ(surface->GetColorKey(DDCKEY_DESTBLT, &key), DDERR_NOCOLORKEY);

  // One call sets one kind of key: naming none and naming both are refused alike.
  EXPECT_EQ(surface->SetColorKey(0, &green), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface->SetColorKey(DDCKEY_SRCBLT | DDCKEY_DESTBLT, &green), DDERR_INVALIDPARAMS);
}

TEST_F(SurfaceState, AColourSpaceRangeKeyIsRefusedAndWithoutTheFlagOnlyTheLowValueCounts) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  DDCOLORKEY range = {5, 6};
  // The values 5 to 6 form a real range, which is refused. The read that follows shows that the
  // refusal stored no key.
  EXPECT_EQ(surface->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &range), DDERR_NOCOLORKEYHW);
  DDCOLORKEY key = {};
  EXPECT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);

  // Without DDCKEY_COLORSPACE the high value is replaced by the low one, so 7 and 9 read back as 7
  // and 7.
  DDCOLORKEY twoValues = {7, 9};
  ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &twoValues), DD_OK);
  ASSERT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(key.dwColorSpaceLowValue, 7u);
  EXPECT_EQ(key.dwColorSpaceHighValue, 7u);
}

TEST_F(SurfaceState, PaletteEntriesAreKeptAndCanBeChangedInPart) {
  struct Case {
    const char* name;
    DWORD caps;
    bool systemKeepsFirstAndLast;
  } cases[] = {
      {"8-bit: the system keeps black first and white last", DDPCAPS_8BIT, true},
      {"8-bit allowing all 256 entries", DDPCAPS_8BIT | DDPCAPS_ALLOW256, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PALETTEENTRY entries[256];
    // The channels differ within an entry, so a swap would show: entry 10 is 10, 245, 5. Entry 0
    // is 0, 255, 0 and entry 255 is 255, 0, 127, neither black nor white, so the entries that the
    // system forces can be told from those passed in.
    for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    IDirectDrawPalette* made = nullptr;
    ASSERT_EQ(directDraw->CreatePalette(c.caps, entries, &made, NULL), DD_OK);
    Ref<IDirectDrawPalette> palette(made);

    PALETTEENTRY changed[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    ASSERT_EQ(palette->SetEntries(0, 10, 2, changed), DD_OK);
    PALETTEENTRY read[256];
    ASSERT_EQ(palette->GetEntries(0, 0, 256, read), DD_OK);
    // The local array becomes the expected palette: the two changed entries go in at 10 and 11,
    // and the other entries must be as they were created.
    entries[10] = changed[0];
    entries[11] = changed[1];
    if (c.systemKeepsFirstAndLast) {
      entries[0] = {0, 0, 0, 0};
      entries[255] = {255, 255, 255, 0};
    }
    // Only the colours are compared; peFlags is left out.
    for (int i = 0; i < 256; ++i) {
      EXPECT_EQ(read[i].peRed, entries[i].peRed) << i;
      EXPECT_EQ(read[i].peGreen, entries[i].peGreen) << i;
      EXPECT_EQ(read[i].peBlue, entries[i].peBlue) << i;
    }
  }
}

TEST_F(SurfaceState, APaletteGoesOnlyOnAPalettisedSurfaceWhichHoldsAReference) {
  PALETTEENTRY entries[256] = {};
  Ref<IDirectDrawPalette> palette = makePalette(entries);
  // This relies on the order of everyFormat: the first entry must be the palettised format and the
  // second one without a palette.
  Ref<IDirectDrawSurface7> indexed = makeSurface(directDraw.get(), 4, 4, &everyFormat()[0].format);
  Ref<IDirectDrawSurface7> rgb = makeSurface(directDraw.get(), 4, 4, &everyFormat()[1].format);
  // Starts as a valid pointer, so the null check shows that the failing GetPalette cleared it.
  IDirectDrawPalette* attached = palette.get();
  EXPECT_EQ(indexed->GetPalette(&attached), DDERR_NOPALETTEATTACHED);
  EXPECT_EQ(attached, nullptr);

  EXPECT_EQ(rgb->SetPalette(palette.get()), DDERR_INVALIDPIXELFORMAT);
  // A refused SetPalette must not keep a reference, so only the test's own remains.
  EXPECT_EQ(referencesHeld(palette.get()), 1u);
  ASSERT_EQ(indexed->SetPalette(palette.get()), DD_OK);
  EXPECT_EQ(referencesHeld(palette.get()), 2u);
  ASSERT_EQ(indexed->GetPalette(&attached), DD_OK);
  EXPECT_EQ(attached, palette.get());
  // GetPalette adds a reference for its caller, making three with the test's and the surface's.
  // Releasing it leaves 2.
  EXPECT_EQ(attached->Release(), 2u);
  ASSERT_EQ(indexed->SetPalette(NULL), DD_OK);
  EXPECT_EQ(referencesHeld(palette.get()), 1u);
}

TEST_F(SurfaceState, APaletteOnThePrimaryReportsItUntilItIsTakenOff) {
  HWND window = makePopupWindow(0, 0, 800, 600);
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  // The skip leaves the test at once, so the exclusive level and the window are undone by hand
  // first.
  if (directDraw->SetDisplayMode(800, 600, 8, 0, 0) != DD_OK && runningOnWine()) {
    directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
    DestroyWindow(window);
    GTEST_SKIP() << "Wine's 16-bit X screen has no 8-bit mode";
  }
  DDSURFACEDESC2 description = emptyDescription();
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> primary(made);
  Ref<IDirectDrawSurface7> offscreen = makeSurface(directDraw.get(), 4, 4, &everyFormat()[0].format);
  PALETTEENTRY entries[256] = {};
  Ref<IDirectDrawPalette> palette = makePalette(entries);
  // Asks the palette again on each call, because its caps change as it is attached and detached.
  auto caps = [&] {
    DWORD got = 0;
    EXPECT_EQ(palette->GetCaps(&got), DD_OK);
    return got;
  };
  EXPECT_EQ(caps() & DDPCAPS_PRIMARYSURFACE, 0u);
  // Being attached to an off-screen surface must not set the primary flag; only the primary may.
  ASSERT_EQ(offscreen->SetPalette(palette.get()), DD_OK);
  EXPECT_EQ(caps() & DDPCAPS_PRIMARYSURFACE, 0u);
  ASSERT_EQ(primary->SetPalette(palette.get()), DD_OK);
  EXPECT_NE(caps() & DDPCAPS_PRIMARYSURFACE, 0u);
  EXPECT_NE(caps() & DDPCAPS_8BIT, 0u);
  ASSERT_EQ(primary->SetPalette(NULL), DD_OK);
  EXPECT_EQ(caps() & DDPCAPS_PRIMARYSURFACE, 0u);
  offscreen->SetPalette(NULL);
  // The primary is let go before the exclusive level is given up, and the window goes last because
  // the cooperative level was set on it.
  primary.reset();
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  DestroyWindow(window);
}

TEST_F(SurfaceState, PrivateDataIsKeptUnderItsTagUntilFreed) {
  const GUID tag = {0x51a7e001, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  char data[] = "abcd";
  // Four bytes are announced but no data is given, so the call is refused.
  EXPECT_EQ(surface->SetPrivateData(tag, NULL, 4, 0), DDERR_INVALIDPARAMS);
  ASSERT_EQ(surface->SetPrivateData(tag, data, 4, 0), DD_OK);

  char read[8] = {};
  // The size is room on the way in and length on the way out: 2 is too small for the stored 4
  // bytes, so the call fails and writes back 4.
  DWORD size = 2;
  EXPECT_EQ(surface->GetPrivateData(tag, read, &size), DDERR_MOREDATA);
  EXPECT_EQ(size, 4u);
  size = sizeof read;
  ASSERT_EQ(surface->GetPrivateData(tag, read, &size), DD_OK);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(std::memcmp(read, data, 4), 0);

  ASSERT_EQ(surface->FreePrivateData(tag), DD_OK);
  EXPECT_EQ(surface->GetPrivateData(tag, read, &size), DDERR_NOTFOUND);
  EXPECT_EQ(surface->FreePrivateData(tag), DDERR_NOTFOUND);
}

TEST_F(SurfaceState, PrivateDataCanHoldAnInterfaceWhichKeepsAReferenceUntilFreed) {
  const GUID tag = {0x51a7e002, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  Ref<IDirectDrawSurface7> other = makeSurface(directDraw.get(), 4, 4);
  IUnknown* held = other.get();
  // With the interface flag the size must be that of a pointer; 1 is refused.
  EXPECT_EQ(surface->SetPrivateData(tag, held, 1, DDSPD_IUNKNOWNPOINTER), DDERR_INVALIDPARAMS);
  ASSERT_EQ(surface->SetPrivateData(tag, held, sizeof held, DDSPD_IUNKNOWNPOINTER), DD_OK);
  EXPECT_EQ(referencesHeld(other.get()), 2u);
  IUnknown* read = nullptr;
  DWORD size = sizeof read;
  // The pointer comes back without a reference of its own, so it is not released here. The count
  // of 1 after FreePrivateData bears this out.
  ASSERT_EQ(surface->GetPrivateData(tag, &read, &size), DD_OK);
  EXPECT_EQ(read, held);
  ASSERT_EQ(surface->FreePrivateData(tag), DD_OK);
  EXPECT_EQ(referencesHeld(other.get()), 1u);

  ASSERT_EQ(surface->SetPrivateData(tag, held, sizeof held, DDSPD_IUNKNOWNPOINTER), DD_OK);
  // Destroying the surface must free its private data too, giving back the reference without a
  // call to FreePrivateData.
  surface.reset();
  EXPECT_EQ(referencesHeld(other.get()), 1u);
}

TEST_F(SurfaceState, ClipperKeepsItsWindowAndTheSurfaceHoldsAReference) {
  HWND window = makePopupWindow(10, 10, 100, 100);
  IDirectDrawClipper* made = nullptr;
  ASSERT_EQ(directDraw->CreateClipper(0, &made, NULL), DD_OK);
  Ref<IDirectDrawClipper> clipper(made);
  // Starts as a real window, so reading NULL shows that GetHWnd wrote the answer for a clipper
  // with no window.
  HWND got = window;
  ASSERT_EQ(clipper->GetHWnd(&got), DD_OK);
  EXPECT_EQ(got, (HWND)NULL);
  EXPECT_EQ(clipper->SetHWnd(1, window), DDERR_INVALIDPARAMS);
  ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
  ASSERT_EQ(clipper->GetHWnd(&got), DD_OK);
  EXPECT_EQ(got, window);

  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  IDirectDrawClipper* attached = nullptr;
  EXPECT_EQ(surface->GetClipper(&attached), DDERR_NOCLIPPERATTACHED);
  ASSERT_EQ(surface->SetClipper(clipper.get()), DD_OK);
  EXPECT_EQ(referencesHeld(clipper.get()), 2u);
  ASSERT_EQ(surface->SetClipper(NULL), DD_OK);
  EXPECT_EQ(referencesHeld(clipper.get()), 1u);
  DestroyWindow(window);
}

TEST_F(SurfaceState, BltFastCannotClipAndBltNeedsTheClippersWindow) {
  IDirectDrawClipper* made = nullptr;
  ASSERT_EQ(directDraw->CreateClipper(0, &made, NULL), DD_OK);
  Ref<IDirectDrawClipper> clipper(made);
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 4);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 8, 8);
  // This clipper has neither a window nor a clip list. BltFast refuses any clipper, while Blt
  // accepts one but finds no region to clip to.
  ASSERT_EQ(target->SetClipper(clipper.get()), DD_OK);
  EXPECT_EQ(target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_NOCOLORKEY), DDERR_BLTFASTCANTCLIP);
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_WAIT, NULL), DDERR_NOCLIPLIST);
  target->SetClipper(NULL);
}

TEST_F(SurfaceState, AFreshSurfaceIsNotLost) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  EXPECT_EQ(surface->IsLost(), DD_OK);
  // Restoring a surface that was never lost succeeds, so callers need not ask IsLost first.
  EXPECT_EQ(surface->Restore(), DD_OK);
}

}  // namespace
}  // namespace directdraw_test
