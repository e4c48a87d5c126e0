// Code-page conversions with the platform's argument rules: counts of -1, sizes asked for,
// buffers too small, characters that do not convert.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform_quirks.h"
#include "wide_text.h"
#include "win32.h"

namespace {

using namespace std::string_literals;

// "這顯示咭不支持 800x600x16." in code page 950 (Big5), as iconv gives it.
const std::string big5Message =
    "\xb3\x6f\xc5\xe3\xa5\xdc\xcd\xfc\xa4\xa3\xa4\xe4\xab\xf9\x20\x38\x30\x30\x78\x36\x30\x30\x78\x31\x36\x2e";
// The seven ideographs are one unit each here and two bytes each in Big5, so 19 units stand for 26
// bytes. The first ideograph ends in 0x6f, an ASCII letter on its own, so converting byte by byte
// would go wrong.
const std::u16string unicodeMessage = u"\u9019\u986F\u793A\u54AD\u4E0D\u652F\u6301 800x600x16.";

// The first call has no output and asks for the size, the second converts into exactly that room.
// The length is passed explicitly, so zeros inside the text survive and no terminator is added. A
// failed call returns 0 and gives an empty string.
WideString toWide(UINT codePage, const std::string& text, DWORD flags = 0) {
  const int needed = MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
  WideString result(static_cast<size_t>(needed), WCHAR{});
  if (needed > 0) MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), &result[0], needed);
  return result;
}

// Works in two passes like toWide. usedDefault goes to both calls and must stay null for UTF-8,
// which refuses such a report.
std::string toNarrow(UINT codePage, const WideString& text, BOOL* usedDefault = nullptr) {
  const int needed =
      WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, usedDefault);
  std::string result(static_cast<size_t>(needed), '\0');
  if (needed > 0) {
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &result[0], needed, nullptr,
                        usedDefault);
  }
  return result;
}

TEST(CodePageConversion, Big5TextBecomesTheRightUnicodeAndBack) {
  EXPECT_EQ(toWide(950, big5Message), wide(unicodeMessage));
  EXPECT_EQ(toNarrow(950, wide(unicodeMessage)), big5Message);
}

TEST(CodePageConversion, TextRoundTripsThroughEachCodePage) {
  struct Case {
    UINT codePage;
    std::string narrow;
    std::u16string unicode;
  };
  // 0x80 and 0x9F are characters whose code differs from their byte, and the four UTF-8 bytes of
  // U+1F600 become the surrogate pair D83D DE00. The s suffix keeps the zero inside the last text,
  // which is three characters long.
  const Case cases[] = {
      {1252, "caf\xE9 \x80 \x9F", u"caf\u00E9 \u20AC \u0178"},
      {CP_UTF8, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"caf\u00E9 \u20AC \U0001F600"},
      {950, "\xA4\xA4\xA4\xE5 abc", u"\u4E2D\u6587 abc"},
      {CP_UTF8, "a\0b"s, u"a\0b"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    EXPECT_EQ(toWide(c.codePage, c.narrow), wide(c.unicode));
    EXPECT_EQ(toNarrow(c.codePage, wide(c.unicode)), c.narrow);
  }
}

TEST(CodePageConversion, EveryByteComesBackThroughCodePage1252) {
  std::string everyByte;
  // Starting at 1 leaves out the terminator and puts byte b at index b - 1, which the check of
  // 0x81 below relies on.
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  // With this flag a byte without a mapping would fail the call and give an empty result. Code
  // page 1252 assigns no character to 0x81, which still has to come through as U+0081.
  const WideString converted = toWide(1252, everyByte, MB_ERR_INVALID_CHARS);
  ASSERT_EQ(converted.size(), everyByte.size());
  EXPECT_EQ(converted[0x81 - 1], static_cast<WCHAR>(0x81));
  EXPECT_EQ(toNarrow(1252, converted), everyByte);
}

TEST(CodePageConversion, CountOfMinusOneIncludesAndCountsTheTerminator) {
  WCHAR wideBuffer[16];
  // A count of -1 means the source ends at its terminator, which is then converted and counted:
  // three letters and one zero make 4. With the explicit count 3 below, no terminator is added.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, wideBuffer, 16), 4);
  EXPECT_EQ(wideBuffer[3], WCHAR{0});
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 0), 3);

  char narrowBuffer[16];
  const WideString text = wide(u"\u4E2D\u6587");
  // Two ideographs of two bytes each and the terminator make 5.
  EXPECT_EQ(WideCharToMultiByte(950, 0, text.c_str(), -1, narrowBuffer, 16, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(narrowBuffer), "\xA4\xA4\xA4\xE5");
  EXPECT_EQ(WideCharToMultiByte(950, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr), 5);
}

// The conversions helpers rely on this: what fits is written before the call fails.
TEST(CodePageConversion, TooSmallABufferReceivesWhatFitsAndFails) {
  // The filler shows how far the call wrote: three units of "abcdef" fit and five stay untouched.
  WideString wideBuffer(8, WCHAR{'#'});
  SetLastError(0);
  // The result is 0 although three units were written, so a caller cannot learn from it how much
  // arrived.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abcdef", -1, &wideBuffer[0], 3), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  EXPECT_EQ(wideBuffer, wide(u"abc#####"));

  std::string narrowBuffer(8, '#');
  const WideString text = wide(u"abcdef");
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &narrowBuffer[0], 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  EXPECT_EQ(narrowBuffer, "abc#####");
}

TEST(CodePageConversion, ADoubleByteCharacterIsNeverCutInHalf) {
  std::string buffer(8, '#');
  const WideString text = wide(u"a\u4E2D");
  // The text needs three bytes and there is room for two. Only the "a" is written, and the second
  // byte keeps its filler instead of taking half a character.
  EXPECT_EQ(WideCharToMultiByte(950, 0, text.c_str(), 2, &buffer[0], 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INSUFFICIENT_BUFFER});
  EXPECT_EQ(buffer.substr(0, 2), "a#");
}

TEST(CodePageConversion, CharactersWithoutAFormTakeTheDefaultCharacter) {
  BOOL usedDefault = FALSE;
  EXPECT_EQ(toNarrow(1252, wide(u"a\u4E2Db"), &usedDefault), "a?b");
  EXPECT_TRUE(usedDefault);
  // usedDefault is still TRUE from the conversion before, so this also checks that the call sets
  // it back.
  EXPECT_EQ(toNarrow(1252, wide(u"ab"), &usedDefault), "ab");
  EXPECT_FALSE(usedDefault);

  char buffer[8] = {};
  const WideString text = wide(u"\u4E2D");
  // The result 2 counts the "*" given as default character and the terminator.
  EXPECT_EQ(WideCharToMultiByte(1252, 0, text.c_str(), -1, buffer, 8, "*", &usedDefault), 2);
  EXPECT_STREQ(buffer, "*");
}

TEST(CodePageConversion, MalformedUtf8BecomesReplacementCharactersUnlessRefused) {
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(toWide(CP_UTF8,
                   "a\xFF"
                   "b"),
            wide(u"a\uFFFDb"));
  // The first byte of a two-byte sequence at the very end becomes one replacement character and is
  // not dropped.
  EXPECT_EQ(toWide(CP_UTF8, "a\xC3"), wide(u"a\uFFFD"));
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NO_UNICODE_TRANSLATION});
}

TEST(CodePageConversion, AnUnpairedSurrogateBecomesAReplacementCharacterInUtf8) {
  // Put together from units, since a literal cannot name a lone surrogate. The bytes EF BF BD
  // expected below are U+FFFD in UTF-8.
  const WideString text = {WCHAR{'a'}, static_cast<WCHAR>(0xD800), WCHAR{'b'}};
  EXPECT_EQ(toNarrow(CP_UTF8, text),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(CodePageConversion, BadArgumentsFailWithTheirError) {
  WCHAR wideBuffer[4];
  char narrowBuffer[4];
  BOOL usedDefault = FALSE;
  const WCHAR wideText[] = {WCHAR{'a'}, WCHAR{0}};
  struct Case {
    const char* what;
    // Stored as a call and not as a result, so that each runs in the loop right after the error is
    // cleared. A table of results would leave only the last error to look at.
    std::function<int()> call;
    DWORD error;
  };
  const Case cases[] = {
      {"zero-length source", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, wideBuffer, 4); },
       ERROR_INVALID_PARAMETER},
      {"null source", [&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, wideBuffer, 4); },
       ERROR_INVALID_PARAMETER},
      {"negative output size", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, wideBuffer, -1); },
       ERROR_INVALID_PARAMETER},
      {"unknown code page", [&] { return MultiByteToWideChar(12345, 0, "a", 1, wideBuffer, 4); },
       ERROR_INVALID_PARAMETER},
      {"unknown flag", [&] { return MultiByteToWideChar(1252, 0x100, "a", 1, wideBuffer, 4); }, ERROR_INVALID_FLAGS},
      {"wide zero-length source",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, wideText, 0, narrowBuffer, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"default-character report with UTF-8",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, wideText, -1, narrowBuffer, 4, nullptr, &usedDefault); },
       ERROR_INVALID_PARAMETER},
  };
  // The case skipped under Wine is found by "UTF-8" in its description, so rewording that text
  // changes what is skipped.
  for (const Case& c : cases) {
    // Wine converts with UTF-8 although a default character is named.
    if (runningUnderWine() && std::string(c.what).find("UTF-8") != std::string::npos) continue;
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST(CodePageConversion, TheCodePagesTheProgramNeedsAreValid) {
  // UINT{CP_UTF8} gives the list a single element type, without which the loop would not compile.
  for (const UINT codePage : {950u, 1252u, UINT{CP_UTF8}}) EXPECT_TRUE(IsValidCodePage(codePage)) << codePage;
  EXPECT_FALSE(IsValidCodePage(12345));
}

}  // namespace
