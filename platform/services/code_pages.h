// Between the text calls and the converters: the process's code pages, and conversions that
// keep each source character's output apart, so that a call can stop at a character boundary.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

namespace platform::services {

UINT ansiCodePage();

// CP_ACP and its kin turned into a number; 0 when the code page cannot be converted here.
UINT resolveCodePage(UINT codePage);

struct DecodedText {
  std::vector<std::u16string> characters;  // UTF-16 of each source character, in order
  bool invalid = false;                    // some input was not text of the code page
};

struct EncodedText {
  std::vector<std::string> characters;  // bytes of each source character, in order
  bool invalid = false;                 // an unpaired surrogate was met
  bool usedDefault = false;             // a character had no form in the code page
};

// UTF-8 as the platform converts it: malformed input becomes U+FFFD, and so does an unpaired
// surrogate on the way out.
DecodedText decodeUtf8(const char* bytes, size_t count);
EncodedText encodeUtf8(const char16_t* text, size_t count);

// Any other code page, through iconv. False when iconv does not know the code page.
bool canConvertWithIconv(UINT codePage);
DecodedText decodeWithIconv(UINT codePage, const char* bytes, size_t count);
EncodedText encodeWithIconv(UINT codePage, const char16_t* text, size_t count, const std::string& defaultChar);

// The code point at text[index] and how many units it takes; an unpaired surrogate is itself.
char32_t codePointAt(const char16_t* text, size_t count, size_t index, size_t& units);
bool isSurrogate(char32_t codePoint);
std::u16string utf16Of(char32_t codePoint);

}  // namespace platform::services
