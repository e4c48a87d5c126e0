/*
 * Pins the text form of a GUID in both directions: guidToText writes one fixed spelling, while
 * textToGuid accepts several and answers refused text with false and a zeroed GUID. Destinations
 * are filled with junk before each call, so bytes left unwritten show up in the comparison.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "guid_text.h"

namespace {

const GUID& directDraw7 = IID_IDirectDraw7;
// Every field's digits differ, and letters appear in each.
constexpr GUID allFields = {0xA1B2C3D4, 0xE5F6, 0x0789, {0xAB, 0xCD, 0x01, 0x23, 0x45, 0x67, 0x89, 0xEF}};

// Comparing raw memory is exact here: the fields take 4 + 2 + 2 + 8 bytes, leaving no padding
// between them.
bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

std::string textOf(const GUID& guid) {
  char text[guidTextCapacity + 8];
  // The fill keeps a zero already on the stack from passing for the terminator that guidToText has
  // to write.
  std::memset(text, 'x', sizeof(text));
  guidToText(&guid, text);
  return text;
}

TEST(GuidText, WritesUpperCaseBracedForm) {
  struct Case {
    GUID guid;
    const char* text;
  } cases[] = {
      {GUID{}, "{00000000-0000-0000-0000-000000000000}"},
      {directDraw7, "{15E65EC0-3B9C-11D2-B92F-00609797EA5B}"},
      {allFields, "{A1B2C3D4-E5F6-0789-ABCD-0123456789EF}"},
      {{0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 0x4}}, "{00000001-0002-0003-0000-000000000004}"},
  };
  for (const Case& c : cases) EXPECT_EQ(textOf(c.guid), c.text);
}

TEST(GuidText, ReadsBackWhatItWrites) {
  // The all-zero GUID must read back with success, so only the return value tells it apart from
  // refused text.
  for (const GUID& guid : {GUID{}, directDraw7, allFields}) {
    GUID read;
    std::memset(&read, 0xAA, sizeof(read));
    EXPECT_TRUE(textToGuid(textOf(guid).c_str(), &read));
    EXPECT_TRUE(sameGuid(read, guid)) << textOf(guid);
  }
}

TEST(GuidText, ReadsEveryAcceptedSpelling) {
  const GUID one = {0x1, 0x2, 0x3, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04}};
  struct Case {
    const char* text;
    GUID guid;
  } cases[] = {
      {"{15e65ec0-3b9c-11d2-b92f-00609797ea5b}", directDraw7},      // lower case
      {"{15E65EC0-3B9C-11D2-B92F-00609797EA5B", directDraw7},       // no closing brace
      {"{15E65EC0-3B9C-11D2-B92F-00609797EA5B}tail", directDraw7},  // text after it
      {"{1-2-3-0000-000000000004}", one},                           // short first three fields
  };
  for (const Case& c : cases) {
    GUID read;
    std::memset(&read, 0xAA, sizeof(read));
    EXPECT_TRUE(textToGuid(c.text, &read)) << c.text;
    EXPECT_TRUE(sameGuid(read, c.guid)) << c.text;
  }
}

// A refusal must still overwrite the destination, even when the leading fields are well formed, as
// in the text that lacks its last byte.
TEST(GuidText, RefusedTextLeavesAllZeroGuid) {
  const char* cases[] = {
      "",
      "15E65EC0-3B9C-11D2-B92F-00609797EA5B",    // no opening brace
      "{15E65EC0-3B9C-11D2-B92F}",               // fields missing
      "{15E65EC0-3B9C-11D2-B92F-00609797EA}",    // last byte missing
      "{15E65EC0:3B9C-11D2-B92F-00609797EA5B}",  // wrong separator
  };
  for (const char* text : cases) {
    GUID read;
    std::memset(&read, 0xAA, sizeof(read));
    EXPECT_FALSE(textToGuid(text, &read)) << text;
    EXPECT_TRUE(sameGuid(read, GUID{})) << text;
  }
}

}  // namespace
