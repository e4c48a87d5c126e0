// What the layer keeps alive: every handle given back frees its object; an object deleted while
// selected goes when its device context does; stale handles fail instead of crashing.
#include <gtest/gtest.h>

#include "dib_canvas.h"
#include "testing/gdi_objects.h"
#include "win32.h"

namespace {

using platform::testing::liveGdiObjectCount;

TEST(GdiLifetime, EveryHandleGivenBackFreesItsObject) {
  size_t before = liveGdiObjectCount();
  {
    DibCanvas dib(4, 4, 8, {quad(1, 2, 3)});
    HDC screen = GetDC(nullptr);
    HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
    EXPECT_EQ(liveGdiObjectCount(), before + 4);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
  }
  EXPECT_EQ(liveGdiObjectCount(), before);
}

TEST(GdiLifetime, ObjectDeletedWhileSelectedGoesWithItsDC) {
  size_t before = liveGdiObjectCount();
  DibCanvas dib(4, 4, 32);
  HFONT font = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  HGDIOBJ previousFont = SelectObject(dib.dc, font);
  HDC dc = dib.dc;
  HBITMAP bitmap = dib.bitmap;

  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(font));
  // Both stay usable through the DC until it goes.
  EXPECT_EQ(SetPixel(dc, 1, 1, RGB(9, 8, 7)), RGB(9, 8, 7));
  SIZE extent = {};
  EXPECT_TRUE(GetTextExtentPoint32A(dc, "x", 1, &extent));
  EXPECT_EQ(liveGdiObjectCount(), before + 3);
  // The handle itself is dead at once.
  BITMAP record = {};
  EXPECT_EQ(GetObjectA(bitmap, sizeof record, &record), 0);

  EXPECT_NE(SelectObject(dc, previousFont), nullptr);
  EXPECT_EQ(liveGdiObjectCount(), before + 2);
  dib.bitmap = nullptr;  // already deleted
  EXPECT_TRUE(DeleteDC(dc));
  dib.dc = nullptr;
  EXPECT_EQ(liveGdiObjectCount(), before);
}

TEST(GdiLifetime, StaleAndForeignHandlesFail) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(SetBkColor(dc, 0), CLR_INVALID);
  SIZE extent = {};
  EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", 1, &extent));
  EXPECT_FALSE(TextOutA(dc, 0, 0, "x", 1));

  int notAnObject = 0;
  EXPECT_FALSE(DeleteObject(&notAnObject));
  EXPECT_EQ(GetObjectA(&notAnObject, sizeof extent, &extent), 0);
  // A DC is no bitmap to delete; a bitmap is no DC.
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(DeleteObject(memory));
  DibCanvas dib(2, 2, 32);
  EXPECT_FALSE(DeleteDC(reinterpret_cast<HDC>(dib.bitmap)));
  EXPECT_TRUE(DeleteDC(memory));
}

}  // namespace
