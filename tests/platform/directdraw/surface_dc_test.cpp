// GetDC and ReleaseDC: the surface's device context is a memory DC with a DIB section over
// the surface's memory, and GDI drawing through it lands in its pixels.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// Checks that GDI drawing and DirectDraw see the same pixels. Each test makes a surface from the
// fixture's DirectDraw object, takes its DC, draws or queries through GDI, gives the DC back and
// then compares what readPixels returns with values worked out by hand. The release has to come
// before the read, since a surface stays locked while its DC is out. The 8-bit tests also follow
// where the section's colour table comes from: the surface's own palette, the primary's, or the
// system colours.
class SurfaceDC : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

TEST_F(SurfaceDC, SetPixelThroughTheDeviceContextWritesTheSurfacesPixelValue) {
  struct Case {
    const char* name;
    DDPIXELFORMAT format;
    COLORREF color;
    // The value as the surface stores it, whose byte order differs from a COLORREF, which keeps
    // red in its low byte. RGB(8, 130, 206) is the COLORREF 0x00CE8208 but the XRGB8888 pixel
    // 0x000882CE.
    uint32_t pixel;
  } cases[] = {
      {"RGB565 red", rgb565Format(), RGB(255, 0, 0), 0xF800},
      {"RGB565 pure green", rgb565Format(), RGB(0, 255, 0), 0x07E0},
      {"XRGB8888 blue-ish", xrgb8888Format(), RGB(8, 130, 206), 0x000882CE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 3, &c.format);
    HDC dc = NULL;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    ASSERT_NE(dc, (HDC)NULL);
    SetPixel(dc, 2, 1, c.color);
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
    // Row 1, column 2 of a surface four pixels wide, so element 6 of the row-by-row list.
    EXPECT_EQ(readPixels(surface.get())[1 * 4 + 2], c.pixel);
  }
}

TEST_F(SurfaceDC, OnAPalettisedSurfaceAColourBecomesTheIndexOfItsPaletteEntry) {
  PALETTEENTRY entries[256];
  // Red alone tells all entries apart, so an exact colour matches a single index: entry 7 is (7,
  // 248, 3) and entry 200 is (200, 55, 100).
  for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
  IDirectDrawPalette* made = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &made, NULL), DD_OK);
  Ref<IDirectDrawPalette> palette(made);
  DDPIXELFORMAT indexed = indexed8Format();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 2, &indexed);
  ASSERT_EQ(surface->SetPalette(palette.get()), DD_OK);

  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  SetPixel(dc, 1, 0, RGB(7, 248, 3));
  SetPixel(dc, 2, 1, RGB(200, 55, 100));
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  std::vector<uint32_t> pixels = readPixels(surface.get());
  EXPECT_EQ(pixels[1], 7u);
  EXPECT_EQ(pixels[4 + 2], 200u);
}

TEST_F(SurfaceDC, GetPixelReadsWhatTheSurfaceHolds) {
  // The expected colour holds only if element 1 of everyFormat() is a 5-6-5 format, so reordering
  // that list breaks this test.
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 2, 1, &everyFormat()[1].format);
  writePixels(surface.get(), {0x0C19, 0});
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  // 0x0C19 splits into red 1, green 32 and blue 25. Widening to eight bits repeats the top bits at
  // the bottom: 1 gives 8, 32 gives 128 + 2 = 130, and 25 gives 200 + 6 = 206.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(8, 130, 206));
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
}

TEST_F(SurfaceDC, OnlyOneDeviceContextIsOutAtATime) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  EXPECT_EQ(surface->ReleaseDC(NULL), DDERR_NODC);
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  HDC second = NULL;
  // The refusal must leave the first DC usable: the release below still succeeds with it.
  EXPECT_EQ(surface->GetDC(&second), DDERR_DCALREADYCREATED);
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  // The handle was valid a moment ago, but with no DC out it is answered just like the NULL above.
  EXPECT_EQ(surface->ReleaseDC(dc), DDERR_NODC);
}

// Returns the address of the surface's memory for comparison only: the surface is unlocked again
// before the return, so that a GetDC can follow. The checks are EXPECT because ASSERT needs a
// function returning void.
void* lockedBits(IDirectDrawSurface7* surface, LONG* pitch) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  EXPECT_EQ(surface->Lock(NULL, &description, DDLOCK_WAIT, NULL), DD_OK);
  EXPECT_EQ(surface->Unlock(NULL), DD_OK);
  *pitch = description.lPitch;
  return description.lpSurface;
}

TEST_F(SurfaceDC, TheDCIsAMemoryDCWhoseSectionLiesOverTheSurfacesMemory) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    // Eight pixels a row: Wine's section rows are the DIB's own width, which is then its pitch.
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 8, 3, &format.format);
    LONG pitch = 0;
    void* bits = lockedBits(surface.get(), &pitch);
    HDC dc = NULL;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
    HGDIOBJ section = GetCurrentObject(dc, OBJ_BITMAP);
    ASSERT_NE(section, (HGDIOBJ)NULL);
    EXPECT_EQ(GetObjectType(section), static_cast<DWORD>(OBJ_BITMAP));
    DIBSECTION record;
    std::memset(&record, 0, sizeof record);
    // GetObject returns the number of bytes it filled in. A full DIBSECTION comes back only for a
    // DIB section; an ordinary bitmap would yield just the smaller BITMAP.
    ASSERT_EQ(GetObjectA(section, sizeof record, &record), static_cast<int>(sizeof record));
    EXPECT_EQ(record.dsBm.bmBits, bits);
    EXPECT_EQ(record.dsBm.bmWidth, 8);
    EXPECT_EQ(record.dsBm.bmHeight, 3);
    EXPECT_EQ(record.dsBm.bmWidthBytes, pitch);
    EXPECT_EQ(record.dsBm.bmBitsPixel, format.format.dwRGBBitCount);
    EXPECT_EQ(record.dsBmih.biBitCount, format.format.dwRGBBitCount);
    // A 16-bit DIB marked BI_RGB means 5-5-5, so other layouts such as 5-6-5 have to be declared
    // through masks.
    if (format.format.dwRGBBitCount == 16) { EXPECT_EQ(record.dsBmih.biCompression, static_cast<DWORD>(BI_BITFIELDS)); }
    // The platform gives every section above 8 bits its colour masks; Wine leaves them out at 32 bits.
    if (format.format.dwRGBBitCount > 8 && !(runningOnWine() && format.format.dwRGBBitCount == 32)) {
      EXPECT_EQ(record.dsBitfields[0], format.format.dwRBitMask);
      EXPECT_EQ(record.dsBitfields[1], format.format.dwGBitMask);
      EXPECT_EQ(record.dsBitfields[2], format.format.dwBBitMask);
    }
    // Through the section's own pointer, as a program that asked GDI for it writes.
    static_cast<uint8_t*>(record.dsBm.bmBits)[2 * record.dsBm.bmWidthBytes] = 0x5A;
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
    // The byte written was the first of row 2, which is the low byte of that row's first pixel at
    // any depth; the mask drops the rest of a wider pixel.
    EXPECT_EQ(readPixels(surface.get())[2 * 8] & 0xFF, 0x5Au);
    // The section was the DC's: it goes with it.
    EXPECT_EQ(GetObjectType(section), 0u);
  }
}

TEST_F(SurfaceDC, EveryDrawingCallThroughTheDCLandsInTheSurface) {
  DDPIXELFORMAT format = rgb565Format();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 64, 16, &format);
  Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw.get(), 2, 2, &format);
  writePixels(sprite.get(), std::vector<uint32_t>(4, 0x07E0));
  HDC spriteDC = NULL;
  ASSERT_EQ(sprite->GetDC(&spriteDC), DD_OK);
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  EXPECT_TRUE(PatBlt(dc, 0, 0, 2, 1, WHITENESS));
  // Overlaps the white run by one pixel: x = 1 goes from white to black, and x = 2 from its
  // initial 0 to white.
  EXPECT_TRUE(PatBlt(dc, 1, 0, 2, 1, DSTINVERT));
  EXPECT_TRUE(BitBlt(dc, 4, 0, 2, 2, spriteDC, 0, 0, SRCCOPY));
  // Squeezes two rows into one while doubling the width. The sprite is a single colour, so the
  // stretching mode cannot change the outcome.
  EXPECT_TRUE(StretchBlt(dc, 6, 0, 4, 1, spriteDC, 0, 0, 2, 2, SRCCOPY));
  // SRCPAINT ORs source and destination, so over a 0 pixel it leaves the sprite's green.
  EXPECT_TRUE(BitBlt(dc, 10, 0, 1, 1, spriteDC, 0, 0, SRCPAINT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 0, 0));
  EXPECT_TRUE(TextOutA(dc, 16, 0, "Hi", 2));
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  ASSERT_EQ(sprite->ReleaseDC(spriteDC), DD_OK);

  std::vector<uint32_t> pixels = readPixels(surface.get());
  const uint32_t firstRow[11] = {0xFFFF, 0, 0xFFFF, 0, 0x07E0, 0x07E0, 0x07E0, 0x07E0, 0x07E0, 0x07E0, 0x07E0};
  for (int x = 0; x < 11; ++x) EXPECT_EQ(pixels[x], firstRow[x]) << x;
  EXPECT_EQ(pixels[64 + 5], 0x07E0u);
  // The stretched copy was one row high, so unlike the plain copy beside it, it leaves row 1
  // untouched.
  EXPECT_EQ(pixels[64 + 6], 0u);
  int red = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 16; x < 64; ++x) red += pixels[y * 64 + x] == 0xF800;
  }
  // A loose lower bound, because the exact glyph shapes depend on the font. The count starts at x
  // = 16, clear of the blits.
  EXPECT_GT(red, 10);
}

TEST_F(SurfaceDC, AnEightBitSurfacesSectionShowsItsPaletteUntilTheProgramSetsItsOwn) {
  PALETTEENTRY entries[256];
  for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
  IDirectDrawPalette* made = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &made, NULL), DD_OK);
  Ref<IDirectDrawPalette> palette(made);
  DDPIXELFORMAT indexed = indexed8Format();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 1, &indexed);
  ASSERT_EQ(surface->SetPalette(palette.get()), DD_OK);

  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  RGBQUAD table[256];
  ASSERT_EQ(GetDIBColorTable(dc, 0, 256, table), 256u);
  EXPECT_EQ(table[5].rgbRed, 5);
  EXPECT_EQ(table[5].rgbGreen, 250);
  EXPECT_EQ(table[5].rgbBlue, 2);
  // Only entries 250 to 255 exist, so six of the ten asked for are returned.
  EXPECT_EQ(GetDIBColorTable(dc, 250, 10, table), 6u);

  // A logical palette leaves the section's table alone, and there is nothing to realize.
  struct {
    WORD version, count;
    PALETTEENTRY entries[2];
  } logical = {0x300, 2, {{40, 50, 60, 0}, {70, 80, 90, 0}}};
  // LOGPALETTE declares room for one entry, so the struct above repeats its layout with two.
  HPALETTE gdiPalette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical));
  ASSERT_NE(gdiPalette, (HPALETTE)NULL);
  HPALETTE previous = SelectPalette(dc, gdiPalette, FALSE);
  EXPECT_EQ(previous, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(dc), 0u);
  ASSERT_EQ(GetDIBColorTable(dc, 0, 1, table), 1u);
  // Still 255 - 0 from the surface's palette, not the 50 of the logical one.
  EXPECT_EQ(table[0].rgbGreen, 255);

  // The program's own entries: GDI matches colours to them, the surface's palette stays.
  const RGBQUAD own[2] = {{3, 2, 1, 0}, {9, 9, 9, 0}};
  // RGBQUAD runs blue, green, red, so {3, 2, 1, 0} is RGB(1, 2, 3), now at index 5, with the grey
  // (9, 9, 9) at index 6.
  EXPECT_EQ(SetDIBColorTable(dc, 5, 2, own), 2u);
  ASSERT_EQ(GetDIBColorTable(dc, 5, 1, table), 1u);
  EXPECT_EQ(table[0].rgbRed, 1);
  EXPECT_EQ(SetPixel(dc, 0, 0, RGB(1, 2, 3)), RGB(1, 2, 3));
  // SetPixel returns the colour really drawn: (10, 10, 10) is not in the table, and index 6 is its
  // nearest entry.
  EXPECT_EQ(SetPixel(dc, 1, 0, RGB(10, 10, 10)), RGB(9, 9, 9));
  // The old palette goes back in first, so that the new one is no longer selected when it is
  // deleted.
  EXPECT_EQ(SelectPalette(dc, previous, FALSE), gdiPalette);
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
  EXPECT_TRUE(DeleteObject(gdiPalette));
  std::vector<uint32_t> pixels = readPixels(surface.get());
  EXPECT_EQ(pixels[0], 5u);
  EXPECT_EQ(pixels[1], 6u);
  PALETTEENTRY kept;
  ASSERT_EQ(palette->GetEntries(0, 5, 1, &kept), DD_OK);
  EXPECT_EQ(kept.peRed, 5);

  // Without a palette of its own or the primary's, the system's reserved colours.
  Ref<IDirectDrawSurface7> plain = makeSurface(directDraw.get(), 4, 1, &indexed);
  ASSERT_EQ(plain->GetDC(&dc), DD_OK);
  ASSERT_EQ(GetDIBColorTable(dc, 0, 256, table), 256u);
  EXPECT_EQ(table[1].rgbRed, 128);
  EXPECT_EQ(table[8].rgbGreen, 220);
  EXPECT_EQ(table[255].rgbBlue, 255);
  ASSERT_EQ(plain->ReleaseDC(dc), DD_OK);
}

TEST_F(SurfaceDC, AnEightBitSurfaceWithoutAPaletteShowsThePrimarysColours) {
  HWND window = makePopupWindow(0, 0, 800, 600);
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  if (directDraw->SetDisplayMode(800, 600, 8, 0, 0) != DD_OK && runningOnWine()) {
    directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
    DestroyWindow(window);
    GTEST_SKIP() << "Wine's 16-bit X screen has no 8-bit mode";
  }
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> primary(made);
  PALETTEENTRY entries[256] = {};
  // Differs from the system's reserved colour at index 3, so reading it back proves that the table
  // came from the primary.
  entries[3] = {11, 22, 33, 0};
  IDirectDrawPalette* palette = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, NULL), DD_OK);
  ASSERT_EQ(primary->SetPalette(palette), DD_OK);
  // The primary holds its own reference from SetPalette, so the palette outlives this release.
  palette->Release();

  DDPIXELFORMAT indexed = indexed8Format();
  Ref<IDirectDrawSurface7> offscreen = makeSurface(directDraw.get(), 4, 1, &indexed);
  HDC dc = NULL;
  ASSERT_EQ(offscreen->GetDC(&dc), DD_OK);
  RGBQUAD entry;
  ASSERT_EQ(GetDIBColorTable(dc, 3, 1, &entry), 1u);
  EXPECT_EQ(entry.rgbRed, 11);
  EXPECT_EQ(entry.rgbGreen, 22);
  EXPECT_EQ(entry.rgbBlue, 33);
  ASSERT_EQ(offscreen->ReleaseDC(dc), DD_OK);
  // Both surfaces go before the exclusive level is given up and its window destroyed.
  offscreen.reset();
  primary.reset();
  directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  DestroyWindow(window);
}

TEST_F(SurfaceDC, SectionsAboveEightBitsHaveNoColourTable) {
  DDPIXELFORMAT format = rgb565Format();
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 1, &format);
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  RGBQUAD table[4];
  // The return value counts entries, and a 16-bit section has none to read or set.
  EXPECT_EQ(GetDIBColorTable(dc, 0, 4, table), 0u);
  EXPECT_EQ(SetDIBColorTable(dc, 0, 4, table), 0u);
  ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
}

}  // namespace
}  // namespace directdraw_test
