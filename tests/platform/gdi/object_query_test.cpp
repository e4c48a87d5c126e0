// What a handle says it is, what a device context has selected, and a selected DIB's colours.
#include <gtest/gtest.h>

#include <cstring>

#include "dib_canvas.h"
#include "win32.h"

namespace {

// Three tests query GDI about objects made with DibCanvas and CreateFontA: the type behind a
// handle, the object a DC has selected, and the colour table of its selected section. Handles are
// checked while alive, and one again once it has been deleted.
TEST(ObjectQueries, EachHandleNamesItsKindAndAGoneOneNone) {
  DibCanvas dib(4, 4, 32);
  ASSERT_TRUE(dib.valid());
  HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  HDC screen = GetDC(NULL);
  EXPECT_EQ(GetObjectType(dib.bitmap), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectType(dib.dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetObjectType(screen), static_cast<DWORD>(OBJ_DC));
  ReleaseDC(NULL, screen);
  DeleteObject(font);
  EXPECT_EQ(GetObjectType(font), 0u);
}

TEST(ObjectQueries, GetCurrentObjectGivesTheSelectedBitmapAndFont) {
  DibCanvas dib(4, 4, 32);
  HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  HGDIOBJ previousFont = SelectObject(dib.dc, font);
  EXPECT_EQ(GetCurrentObject(dib.dc, OBJ_BITMAP), static_cast<HGDIOBJ>(dib.bitmap));
  EXPECT_EQ(GetCurrentObject(dib.dc, OBJ_FONT), static_cast<HGDIOBJ>(font));
  // Taking the font out of the DC comes before DeleteObject, because a font must not be deleted
  // while selected.
  SelectObject(dib.dc, previousFont);
  EXPECT_EQ(GetCurrentObject(dib.dc, OBJ_FONT), previousFont);
  DeleteObject(font);
}

TEST(ObjectQueries, GetDIBColorTableGivesTheSectionsEntriesFromStartBlackPastTheGivenOnes) {
  DibCanvas palettised(4, 4, 8, {quad(1, 2, 3), quad(4, 5, 6), quad(7, 8, 9), quad(10, 11, 12)});
  ASSERT_TRUE(palettised.valid());
  RGBQUAD colors[8];
  std::memset(colors, 0xFF, sizeof colors);
  // Start 1 skips quad(1, 2, 3), so colors[0] is entry 1 and colors[2] is entry 3. The 0xFF fill
  // makes the black of colors[3] proof that it was written.
  ASSERT_EQ(GetDIBColorTable(palettised.dc, 1, 8, colors), 8u);
  EXPECT_EQ(colors[0].rgbRed, 4);
  EXPECT_EQ(colors[2].rgbBlue, 12);
  EXPECT_EQ(colors[3].rgbRed | colors[3].rgbGreen | colors[3].rgbBlue, 0);
  // An 8-bit table has 256 entries: from 254 only two remain, from 256 none.
  EXPECT_EQ(GetDIBColorTable(palettised.dc, 254, 8, colors), 2u);
  EXPECT_EQ(GetDIBColorTable(palettised.dc, 256, 8, colors), 0u);

  DibCanvas trueColor(4, 4, 32);
  EXPECT_EQ(GetDIBColorTable(trueColor.dc, 0, 8, colors), 0u);
}

}  // namespace
