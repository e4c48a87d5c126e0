// MultiByteToWideChar and WideCharToMultiByte with the platform's argument rules. The whole
// source is converted first; then as many whole characters as fit are copied out. Composition
// and best-fit flags are accepted and have no effect.
#include <atomic>
#include <cstring>
#include <limits>

#include "code_pages.h"
#include "testing/text.h"
#include "without_throwing.h"

namespace platform::services {
namespace {

constexpr UINT westernCodePage = 1252;
constexpr UINT westernOemCodePage = 437;
constexpr UINT macintoshCodePage = 10000;

// A code page that tests take away, as on a machine that lacks it; 0 for none.
std::atomic<UINT> missingCodePage{0};

// Bits outside these sets are refused with ERROR_INVALID_FLAGS. Of those inside, only the two
// ERR_INVALID_CHARS flags are looked at again later.
constexpr DWORD multiByteFlags = MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
constexpr DWORD wideCharFlags =
    WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_NO_BEST_FIT_CHARS | WC_ERR_INVALID_CHARS;

// Returns 0, the failure value of the conversions and of checkedCodePage, so that setting the
// error and leaving is one statement.
int fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// -1 runs to the terminator and takes it along.
template <typename Unit>
size_t sourceLength(const Unit* text, int count) {
  // For "abc", a count of -1 gives 4 units with the terminator, while a count of 3 gives 3 and no
  // terminator is added.
  if (count != -1) return static_cast<size_t>(count);
  return std::char_traits<Unit>::length(text) + 1;
}

// Adds up the units first, which is the answer when the capacity is 0, then copies entry by entry.
// An entry goes in whole or not at all. With entries of 1, 2 and 1 units and a capacity of 2, the
// first is written, the second would reach 3, and the call fails with one unit already in the
// output.
template <typename Unit>
int copyWholeCharacters(const std::vector<std::basic_string<Unit>>& characters, Unit* output, int capacity) {
  size_t needed = 0;
  for (const auto& character : characters) needed += character.size();
  // The result is an int, so a longer text could not be reported.
  if (needed > static_cast<size_t>(std::numeric_limits<int>::max())) return fail(ERROR_INVALID_PARAMETER);
  if (capacity == 0) return static_cast<int>(needed);
  size_t written = 0;
  for (const auto& character : characters) {
    if (written + character.size() > static_cast<size_t>(capacity)) return fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(output + written, character.data(), character.size() * sizeof(Unit));
    written += character.size();
  }
  return static_cast<int>(written);
}

// Both directions check the buffers, then the code page, then the flags; 0 with the error set when one is wrong.
template <typename From, typename To>
UINT checkedCodePage(UINT codePage, DWORD flags, DWORD allowedFlags, const From* source, int sourceCount,
                     const To* output, int capacity) {
  // A null output is accepted only with capacity 0, the request for the needed size. Of the
  // negative source counts only -1 has a meaning.
  if (source == nullptr || sourceCount == 0 || sourceCount < -1 || capacity < 0 ||
      (capacity > 0 && output == nullptr) || static_cast<const void*>(source) == static_cast<const void*>(output)) {
    return fail(ERROR_INVALID_PARAMETER);
  }
  const UINT resolved = resolveCodePage(codePage);
  if (resolved == 0) return fail(ERROR_INVALID_PARAMETER);
  // Clearing the allowed bits leaves those that are not permitted; a single one is enough to
  // refuse the call.
  if ((flags & ~allowedFlags) != 0) return fail(ERROR_INVALID_FLAGS);
  return resolved;
}

}  // namespace

// Turns the platform's symbolic code pages into real numbers and gives 0 for one that cannot be
// used. CP_ACP is itself 0, but it is replaced by the ANSI page, so a result of 0 is unambiguous.
UINT resolveCodePage(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP:
      return ansiCodePage();
    case CP_OEMCP:
      // With 1252 as the ANSI page the OEM page is 437; any other ANSI page doubles as its own OEM
      // page.
      return ansiCodePage() == westernCodePage ? westernOemCodePage : ansiCodePage();
    case CP_MACCP:
      return macintoshCodePage;
    case CP_UTF8:
      return CP_UTF8;
    default:
      // The page taken away by tests is looked at only for explicit numbers. The symbolic pages
      // and UTF-8 return above and are not affected.
      return codePage != missingCodePage.load() && canConvertWithIconv(codePage) ? codePage : 0;
  }
}

}  // namespace platform::services

using namespace platform::services;

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteText, int multiByteCount, LPWSTR wideText,
                               int wideCount) {
  return platform::failingWithoutMemory<int>(0, [&]() -> int {
    const UINT resolved =
        checkedCodePage(codePage, flags, multiByteFlags, multiByteText, multiByteCount, wideText, wideCount);
    if (resolved == 0) return 0;
    const size_t length = sourceLength(multiByteText, multiByteCount);
    const DecodedText decoded =
        resolved == CP_UTF8 ? decodeUtf8(multiByteText, length) : decodeWithIconv(resolved, multiByteText, length);
    // Without the flag, invalid input is no failure and the decoder's characters are used. The
    // test precedes the copy, so a refused text leaves the output unwritten.
    if (decoded.invalid && (flags & MB_ERR_INVALID_CHARS) != 0) return fail(ERROR_NO_UNICODE_TRANSLATION);
    return copyWholeCharacters(decoded.characters, wideText, wideCount);
  });
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideText, int wideCount, LPSTR multiByteText,
                               int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
  return platform::failingWithoutMemory<int>(0, [&]() -> int {
    const UINT resolved =
        checkedCodePage(codePage, flags, wideCharFlags, wideText, wideCount, multiByteText, multiByteCount);
    if (resolved == 0) return 0;
    // UTF-8 has a form for every character: there is no default to offer or report.
    if (resolved == CP_UTF8 && (defaultChar != nullptr || usedDefaultChar != nullptr)) {
      return fail(ERROR_INVALID_PARAMETER);
    }
    const size_t length = sourceLength(wideText, wideCount);
    // At most two bytes are taken, enough for a double-byte character, and strnlen reads no
    // further: "?!x" gives "?!".
    const std::string replacement = defaultChar != nullptr ? std::string(defaultChar, strnlen(defaultChar, 2)) : "?";
    const EncodedText encoded =
        resolved == CP_UTF8 ? encodeUtf8(wideText, length) : encodeWithIconv(resolved, wideText, length, replacement);
    // Set before the checks below, so the caller gets it on a size request and also when the
    // buffer proves too small.
    if (usedDefaultChar != nullptr) *usedDefaultChar = encoded.usedDefault ? TRUE : FALSE;
    if (encoded.invalid && (flags & WC_ERR_INVALID_CHARS) != 0) return fail(ERROR_NO_UNICODE_TRANSLATION);
    return copyWholeCharacters(encoded.characters, multiByteText, multiByteCount);
  });
}

UINT WINAPI GetACP(void) { return ansiCodePage(); }

// Opening a converter to find out takes memory.
BOOL WINAPI IsValidCodePage(UINT codePage) {
  return platform::failingWithoutMemory<BOOL>(
      FALSE, [&] { return codePage > CP_THREAD_ACP && resolveCodePage(codePage) != 0 ? TRUE : FALSE; });
}

namespace platform::testing {

// Keeping the earlier value lets these objects nest: destroyed in reverse order, each puts back
// what it found.
MissingCodePage::MissingCodePage(UINT codePage) : previous(services::missingCodePage.exchange(codePage)) {}

MissingCodePage::~MissingCodePage() { services::missingCodePage = previous; }

}  // namespace platform::testing
