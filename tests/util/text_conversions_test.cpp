// Built once per ANSI code page under test; EXPECTED_ANSI_CODE_PAGE names it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "text_conversions.h"
#include "wide_text.h"

using namespace std::string_literals;

namespace {

// Destinations are longer than any count used, prefilled so that every element written
// beyond the count shows.
constexpr size_t bufferLength = 12;
constexpr char sentinel = '#';

using NarrowSourceToNarrow = void (*)(char*, const char*, int32_t);
using NarrowSourceToWide = void (*)(WCHAR*, const char*, int32_t);
using WideSourceToNarrow = void (*)(char*, const WCHAR*, int32_t);

WideText widened(const std::string& text) {
  WideText result;
  for (char c : text) result.push_back(static_cast<WCHAR>(static_cast<unsigned char>(c)));
  return result;
}

std::string run(NarrowSourceToNarrow operation, const char* source, int32_t count) {
  std::string buffer(bufferLength, sentinel);
  operation(&buffer[0], source, count);
  return buffer;
}

WideText run(NarrowSourceToWide operation, const char* source, int32_t count) {
  WideText buffer(bufferLength, sentinel);
  operation(&buffer[0], source, count);
  return buffer;
}

std::string run(WideSourceToNarrow operation, const WideText& source, int32_t count) {
  std::string buffer(bufferLength, sentinel);
  operation(&buffer[0], source.c_str(), count);
  return buffer;
}

struct Operations {
  std::pair<const char*, NarrowSourceToNarrow> copies[2] = {{"textToNarrow", textToNarrow},
                                                            {"narrowToText", narrowToText}};
  std::pair<const char*, NarrowSourceToWide> toWide[2] = {{"narrowToWide", narrowToWide}, {"textToWide", textToWide}};
  std::pair<const char*, WideSourceToNarrow> toNarrow[2] = {{"wideToNarrow", wideToNarrow}, {"wideToText", wideToText}};
} operations;

// An ASCII source and the narrow destination every operation leaves; wide destinations hold
// the same elements widened.
struct Case {
  const char* source;
  int32_t count;
  std::string destination;
};

void expectEveryOperation(const Case& c) {
  for (const auto& [name, operation] : operations.copies) {
    EXPECT_EQ(run(operation, c.source, c.count), c.destination) << name << " count " << c.count;
  }
  for (const auto& [name, operation] : operations.toWide) {
    EXPECT_EQ(run(operation, c.source, c.count), widened(c.destination)) << name << " count " << c.count;
  }
  for (const auto& [name, operation] : operations.toNarrow) {
    EXPECT_EQ(run(operation, widened(c.source), c.count), c.destination) << name << " count " << c.count;
  }
}

TEST(TextConversions, TheAnsiCodePageIsTheOneUnderTest) { EXPECT_EQ(GetACP(), UINT{EXPECTED_ANSI_CODE_PAGE}); }

TEST(TextConversions, CountBoundsEveryOperation) {
  const Case cases[] = {
      {"abcdef", 4, "abc\0########"s},   // cut, terminated at count - 1
      {"abcdef", 1, "\0###########"s},   // only the terminator
      {"abcdef", 7, "abcdef\0#####"s},   // exactly fits
      {"abcdef", -1, "abcdef\0#####"s},  // as long as the source needs
      {"", -1, "\0###########"s},
  };
  for (const Case& c : cases) expectEveryOperation(c);
}

// A short source: the copies fill with zeros up to the count, the conversions stop after the
// source's terminator and leave the rest as it was, up to the zero at count - 1.
TEST(TextConversions, ShortSourceUnderALongCount) {
  for (const auto& [name, operation] : operations.copies) {
    EXPECT_EQ(run(operation, "ab", 8), "ab\0\0\0\0\0\0####"s) << name;
  }
  for (const auto& [name, operation] : operations.toWide) {
    EXPECT_EQ(run(operation, "ab", 8), widened("ab\0####\0####"s)) << name;
  }
  for (const auto& [name, operation] : operations.toNarrow) {
    EXPECT_EQ(run(operation, widened("ab"), 8), "ab\0####\0####"s) << name;
  }
}

TEST(TextConversions, NullPointersAndUnusableCountsDoNothing) {
  const std::string untouched(bufferLength, sentinel);
  for (int32_t count : {0, -2}) {
    for (const auto& [name, operation] : operations.copies) {
      EXPECT_EQ(run(operation, "abc", count), untouched) << name << " count " << count;
    }
    for (const auto& [name, operation] : operations.toWide) {
      EXPECT_EQ(run(operation, "abc", count), widened(untouched)) << name << " count " << count;
    }
    for (const auto& [name, operation] : operations.toNarrow) {
      EXPECT_EQ(run(operation, widened("abc"), count), untouched) << name << " count " << count;
    }
  }
  std::string narrow = untouched;
  WideText wideBuffer = widened(untouched);
  for (const auto& [name, operation] : operations.copies) {
    operation(&narrow[0], nullptr, 4);
    operation(nullptr, "abc", 4);
  }
  for (const auto& [name, operation] : operations.toWide) {
    operation(&wideBuffer[0], nullptr, 4);
    operation(nullptr, "abc", 4);
  }
  for (const auto& [name, operation] : operations.toNarrow) {
    operation(&narrow[0], nullptr, 4);
    operation(nullptr, widened("abc").c_str(), 4);
  }
  EXPECT_EQ(narrow, untouched);
  EXPECT_EQ(wideBuffer, widened(untouched));
}

// Characters outside ASCII, in the code page under test.
struct CodePageCase {
  std::string narrow;  // the ANSI form
  std::u16string wide;
};

std::vector<CodePageCase> codePageCases() {
  if (EXPECTED_ANSI_CODE_PAGE == 1252) {
    return {{"\xE9", u"\u00E9"}, {"\x80", u"\u20AC"}, {"a\xFC\x9F", u"a\u00FC\u0178"}};
  }
  return {{"\xC3\xA9", u"\u00E9"}, {"\xE2\x82\xAC", u"\u20AC"}, {"a\xC3\xBC\xC5\xB8", u"a\u00FC\u0178"}};
}

// What a conversion leaves: the text, its terminator, the old elements, and the zero at count - 1.
template <typename Text>
Text convertedDestination(const Text& text, int32_t count) {
  Text destination(bufferLength, sentinel);
  destination.replace(0, text.size() + 1, text.c_str(), text.size() + 1);
  destination[count - 1] = 0;
  return destination;
}

TEST(TextConversions, ConvertsThroughTheAnsiCodePage) {
  for (const CodePageCase& c : codePageCases()) {
    const auto wideCount = static_cast<int32_t>(c.wide.size() + 1);
    const auto narrowCount = static_cast<int32_t>(c.narrow.size() + 1);
    for (const auto& [name, operation] : operations.toWide) {
      // For -1 the count is the narrow length in bytes plus one.
      EXPECT_EQ(run(operation, c.narrow.c_str(), -1), convertedDestination(wide(c.wide), narrowCount))
          << name << " " << c.narrow;
      EXPECT_EQ(run(operation, c.narrow.c_str(), wideCount), convertedDestination(wide(c.wide), wideCount))
          << name << " " << c.narrow;
    }
    for (const auto& [name, operation] : operations.toNarrow) {
      EXPECT_EQ(run(operation, wide(c.wide), narrowCount), convertedDestination(c.narrow, narrowCount))
          << name << " " << c.narrow;
    }
  }
}

// For -1 the wide length becomes the byte count, so only text of one byte a character
// comes out whole; a character that no longer fits is left out whole, never split.
TEST(TextConversions, WholeSourceCountIsTheWideLengthInBytes) {
  const WideText source = wide(u"\u00E9\u00E9");
  const std::string expected = EXPECTED_ANSI_CODE_PAGE == 1252 ? "\xE9\xE9\0#########"s : "\xC3\xA9\0#########"s;
  for (const auto& [name, operation] : operations.toNarrow) EXPECT_EQ(run(operation, source, -1), expected) << name;
}

}  // namespace
