// Stock objects, brushes and pens: what each describes itself as, what a new device context has
// selected, and that selecting one gives back the previous.
#include <gtest/gtest.h>

#include <cstring>

#include "win32.h"

namespace {

// One table serves both kinds of object; the type column decides which record is read back. The
// null brush and null pen differ from the others by style, and their colour is expected to be
// black.
TEST(StockObjects, BrushesAndPensDescribeTheirColours) {
  struct Case {
    int index;
    DWORD type;
    UINT style;
    COLORREF color;
  } cases[] = {
      {WHITE_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(192, 192, 192)},
      {GRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(64, 64, 64)},
      {BLACK_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(0, 0, 0)},       {NULL_BRUSH, OBJ_BRUSH, BS_NULL, RGB(0, 0, 0)},
      {DC_BRUSH, OBJ_BRUSH, BS_SOLID, RGB(255, 255, 255)},    {WHITE_PEN, OBJ_PEN, PS_SOLID, RGB(255, 255, 255)},
      {BLACK_PEN, OBJ_PEN, PS_SOLID, RGB(0, 0, 0)},           {NULL_PEN, OBJ_PEN, PS_NULL, RGB(0, 0, 0)},
      {DC_PEN, OBJ_PEN, PS_SOLID, RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    HGDIOBJ object = GetStockObject(c.index);
    ASSERT_NE(object, nullptr);
    // Asking twice must give the same handle, because other tests here recognise stock objects by
    // comparing handles.
    EXPECT_EQ(GetStockObject(c.index), object);
    EXPECT_EQ(GetObjectType(object), c.type);
    // GetObjectA fills a different structure for each kind of object, so the buffer has to match
    // the type checked just above.
    if (c.type == OBJ_BRUSH) {
      LOGBRUSH brush = {};
      EXPECT_EQ(GetObjectA(object, sizeof brush, &brush), static_cast<int>(sizeof brush));
      EXPECT_EQ(brush.lbStyle, c.style);
      EXPECT_EQ(brush.lbColor, c.color);
    } else {
      LOGPEN pen = {};
      EXPECT_EQ(GetObjectA(object, sizeof pen, &pen), static_cast<int>(sizeof pen));
      EXPECT_EQ(pen.lopnStyle, c.style);
      EXPECT_EQ(pen.lopnColor, c.color);
    }
    // Deleting a stock object succeeds and leaves it alive.
    EXPECT_TRUE(DeleteObject(object));
    EXPECT_EQ(GetObjectType(object), c.type);
  }
}

// A positive height is that of the character cell, a negative one that of the characters without
// internal leading, so -11 for the GUI font is not on the same scale as 12 or 16.
TEST(StockObjects, FontsDescribeTheirFacesAndMeasureText) {
  struct Case {
    int index;
    LONG height;
    BYTE charSet;
    BYTE pitch;  // FIXED_PITCH or VARIABLE_PITCH
  } cases[] = {
      {OEM_FIXED_FONT, 12, OEM_CHARSET, FIXED_PITCH},      {ANSI_FIXED_FONT, 12, ANSI_CHARSET, FIXED_PITCH},
      {ANSI_VAR_FONT, 12, ANSI_CHARSET, VARIABLE_PITCH},   {SYSTEM_FONT, 16, ANSI_CHARSET, VARIABLE_PITCH},
      {DEVICE_DEFAULT_FONT, 16, ANSI_CHARSET, VARIABLE_PITCH}, {SYSTEM_FIXED_FONT, 16, ANSI_CHARSET, FIXED_PITCH},
      {DEFAULT_GUI_FONT, -11, ANSI_CHARSET, VARIABLE_PITCH},
  };
  // One DC serves all the cases, so each turn of the loop must leave it as it found it.
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    HGDIOBJ font = GetStockObject(c.index);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    LOGFONTA logical = {};
    EXPECT_EQ(GetObjectA(font, sizeof logical, &logical), static_cast<int>(sizeof logical));
    EXPECT_EQ(logical.lfHeight, c.height);
    EXPECT_EQ(logical.lfCharSet, c.charSet);
    // The low two bits hold the pitch and the high four the font family; the mask drops the
    // family, which is not checked.
    EXPECT_EQ(logical.lfPitchAndFamily & 3, c.pitch);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent = {};
    // Exact sizes depend on the font that gets matched, so the extents only have to be positive.
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "Hello", 5, &extent));
    EXPECT_GT(extent.cx, 0);
    EXPECT_GT(extent.cy, 0);
    // Puts back the font the DC began with; the check after the loop relies on it.
    SelectObject(dc, previous);
  }
  // A fresh device context holds the system font.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  DeleteDC(dc);
  // Index 9 is a gap in the stock numbering, between NULL_PEN at 8 and OEM_FIXED_FONT at 10, so
  // there is no object to return.
  EXPECT_EQ(GetStockObject(9), nullptr);
}

TEST(BrushesAndPens, MadeObjectsKeepWhatTheyWereMadeWith) {
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_NE(brush, nullptr);
  LOGBRUSH logicalBrush = {};
  // With no buffer, the call returns the size a buffer would need.
  EXPECT_EQ(GetObjectA(brush, 0, nullptr), static_cast<int>(sizeof(LOGBRUSH)));
  EXPECT_EQ(GetObjectA(brush, sizeof logicalBrush, &logicalBrush), static_cast<int>(sizeof logicalBrush));
  EXPECT_EQ(logicalBrush.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(logicalBrush.lbColor, RGB(1, 2, 3));
  struct PenCase {
    int style, width;
    UINT keptStyle;
    LONG keptWidth;
    COLORREF keptColor;
  } pens[] = {
      {PS_SOLID, 3, PS_SOLID, 3, RGB(4, 5, 6)},
      {PS_SOLID, 0, PS_SOLID, 0, RGB(4, 5, 6)},
      {PS_INSIDEFRAME, 2, PS_INSIDEFRAME, 2, RGB(4, 5, 6)},
  };
  for (const PenCase& c : pens) {
    // Packs style and width into one number for the failure message: PS_INSIDEFRAME, which is 6,
    // with width 2 shows as 602.
    SCOPED_TRACE(c.style * 100 + c.width);
    HPEN pen = CreatePen(c.style, c.width, RGB(4, 5, 6));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
    LOGPEN logicalPen = {};
    EXPECT_EQ(GetObjectA(pen, sizeof logicalPen, &logicalPen), static_cast<int>(sizeof logicalPen));
    EXPECT_EQ(logicalPen.lopnStyle, c.keptStyle);
    // The width is held in a POINT, of which only x counts. Width 0 must come back as 0, not as
    // the one pixel such a pen draws.
    EXPECT_EQ(logicalPen.lopnWidth.x, c.keptWidth);
    EXPECT_EQ(logicalPen.lopnColor, c.keptColor);
    EXPECT_TRUE(DeleteObject(pen));
    // Unlike a stock object, a made one is gone after deletion, and its handle no longer has a
    // type.
    EXPECT_EQ(GetObjectType(pen), 0u);
  }
  // A null pen is the stock one, whatever its width and colour.
  EXPECT_EQ(CreatePen(PS_NULL, 5, RGB(4, 5, 6)), GetStockObject(NULL_PEN));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(BrushesAndPens, ANewDCHoldsTheWhiteBrushAndBlackPenAndSelectingGivesThePrevious) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  // Brush and pen are held separately: the brush selected just before does not change what
  // selecting a pen returns.
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), static_cast<HGDIOBJ>(brush));
  // Selecting a stock object hands back the made brush and takes it out of the DC, as the next
  // line does for the pen, so both can be deleted below while the DC still exists.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), static_cast<HGDIOBJ>(brush));
  EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), static_cast<HGDIOBJ>(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(pen));
  DeleteDC(dc);
}

}  // namespace
