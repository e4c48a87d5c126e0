// UTF-8 both ways and the UTF-16 helpers the converters share. A malformed sequence becomes
// one U+FFFD for each maximal part of it that could have begun a character.
#include "code_pages.h"

namespace platform::services {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// The top two bits of a continuation byte are 10, so 0x80 to 0xBF pass.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct Lead {
  int length;                // bytes of the whole sequence; 0 for a byte that cannot lead
  unsigned char secondLow;   // the second byte's range rules out overlong forms,
  unsigned char secondHigh;  // surrogates and values beyond U+10FFFF
};

// Bytes 0x80 to 0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms, and
// 0xF5 upwards would exceed U+10FFFF: all of them get length 0.
Lead leadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  // This has to come before the wider 0xE1 to 0xEF test, which contains 0xED and would let
  // surrogates through.
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

bool isSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

std::u16string utf16Of(char32_t codePoint) {
  if (codePoint < 0x10000) return std::u16string(1, static_cast<char16_t>(codePoint));
  const char32_t offset = codePoint - 0x10000;
  // U+1F600 has offset 0xF600: the upper ten bits give 0xD83D, the lower ten 0xDE00.
  return {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

// Needs `index < count`. An unpaired surrogate comes back as itself with `units` 1, so the caller
// has to test for it.
char32_t codePointAt(const char16_t* text, size_t count, size_t index, size_t& units) {
  const char16_t first = text[index];
  units = 1;
  if (first >= 0xD800 && first <= 0xDBFF && index + 1 < count && text[index + 1] >= 0xDC00 &&
      text[index + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((char32_t{first} - 0xD800) << 10) + (char32_t{text[index + 1]} - 0xDC00);
  }
  return first;
}

DecodedText decodeUtf8(const char* bytes, size_t count) {
  DecodedText decoded;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  size_t index = 0;
  while (index < count) {
    const unsigned char first = in[index];
    if (first < 0x80) {
      decoded.characters.push_back(std::u16string(1, first));
      ++index;
      continue;
    }
    const Lead lead = leadOf(first);
    char32_t codePoint = lead.length == 2 ? first & 0x1F : lead.length == 3 ? first & 0x0F : first & 0x07;
    // Starts at one, so that even a byte that cannot lead is consumed and the loop always moves
    // on.
    int taken = 1;
    while (lead.length != 0 && taken < lead.length && index + taken < count) {
      const unsigned char next = in[index + taken];
      const bool fits = taken == 1 ? next >= lead.secondLow && next <= lead.secondHigh : isContinuation(next);
      // The byte that does not fit is not consumed. In E2 82 41 two bytes are taken for one
      // U+FFFD, and 41 is then read afresh as "A".
      if (!fits) break;
      codePoint = (codePoint << 6) | (next & 0x3F);
      ++taken;
    }
    if (lead.length == 0 || taken < lead.length) {
      decoded.invalid = true;
      codePoint = replacementCharacter;
    }
    decoded.characters.push_back(utf16Of(codePoint));
    index += taken;
  }
  return decoded;
}

EncodedText encodeUtf8(const char16_t* text, size_t count) {
  EncodedText encoded;
  size_t index = 0;
  while (index < count) {
    size_t units = 0;
    char32_t codePoint = codePointAt(text, count, index, units);
    index += units;
    if (isSurrogate(codePoint)) {
      encoded.invalid = true;
      codePoint = replacementCharacter;
    }
    std::string bytes;
    if (codePoint < 0x80) {
      bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
      bytes += static_cast<char>(0xC0 | (codePoint >> 6));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
      // U+20AC takes this branch and becomes E2 82 AC.
      bytes += static_cast<char>(0xE0 | (codePoint >> 12));
      bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (codePoint >> 18));
      bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    // One element for each code point, so a surrogate pair in the text gives a single four-byte
    // string.
    encoded.characters.push_back(std::move(bytes));
  }
  return encoded;
}

}  // namespace platform::services
