// Narrow text is in the ANSI code page: the same character measures and draws the same whether
// it arrives as a Windows-1252 byte or as UTF-8 under a UTF-8 code page.
#include <gtest/gtest.h>

#include "testing/text.h"
#include "win32.h"

namespace {

SIZE extentOf(const char* text, int length) {
  HDC screen = GetDC(nullptr);
  SIZE extent = {};
  EXPECT_TRUE(GetTextExtentPoint32A(screen, text, length, &extent));
  ReleaseDC(nullptr, screen);
  return extent;
}

TEST(AnsiText, TextIsConvertedFromTheAnsiCodePage) {
  SIZE euroIn1252, euroInUtf8, letterE;
  {
    platform::testing::AnsiCodePageOverride windows1252(1252);
    euroIn1252 = extentOf("\x80", 1);  // the euro sign in Windows-1252
    letterE = extentOf("e", 1);
  }
  {
    platform::testing::AnsiCodePageOverride utf8(CP_UTF8);
    euroInUtf8 = extentOf("\xE2\x82\xAC", 3);
  }
  EXPECT_GT(euroIn1252.cx, 0);
  EXPECT_EQ(euroIn1252.cx, euroInUtf8.cx);
  EXPECT_EQ(euroIn1252.cy, letterE.cy);
}

}  // namespace
