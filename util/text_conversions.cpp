/*
 * Two converters and one bounded copy do the work; the four functions at the end pick one
 * according to which side is wide. Each checks its pointers and count first, then writes, and sets
 * the closing zero last, so that a cut text still ends properly.
 */
#include "text_conversions.h"

#include <cstring>
#include <string>

namespace {

constexpr int32_t wholeSource = -1;

// A count that names no destination element would make element count - 1 lie before it.
bool usableCount(int32_t count) { return count == wholeSource || count >= 1; }

void boundedCopy(char* destination, const char* source, int32_t count) {
  if (destination == nullptr || source == nullptr || !usableCount(count)) return;
  if (count == wholeSource) {
    std::memcpy(destination, source, std::strlen(source) + 1);
    return;
  }
  // With count 6, "abc" is followed by three zeros; with count 3 it fills all three elements and
  // the next line turns the last into the terminator, leaving "ab".
  std::strncpy(destination, source, static_cast<size_t>(count));
  destination[count - 1] = '\0';
}

}  // namespace

void narrowToWide(WCHAR* destination, const char* source, int32_t count) {
  if (destination == nullptr || source == nullptr || !usableCount(count)) return;
  // The length is in source bytes, so the destination needs that many elements plus one, even
  // where several bytes make one wide character.
  if (count == wholeSource) count = static_cast<int32_t>(std::strlen(source) + 1);
  // Offering one element less keeps the last free for the zero. For count 1 that leaves a size of
  // 0, which makes the call only measure, and the result is the empty text.
  MultiByteToWideChar(CP_ACP, 0, source, -1, destination, count - 1);
  destination[count - 1] = 0;
}

void wideToNarrow(char* destination, const WCHAR* source, int32_t count) {
  if (destination == nullptr || source == nullptr || !usableCount(count)) return;
  if (count == wholeSource) count = static_cast<int32_t>(std::char_traits<WCHAR>::length(source) + 1);
  WideCharToMultiByte(CP_ACP, 0, source, -1, destination, count - 1, nullptr, nullptr);
  destination[count - 1] = '\0';
}

void textToNarrow(char* destination, const char* source, int32_t count) { boundedCopy(destination, source, count); }

void narrowToText(char* destination, const char* source, int32_t count) { boundedCopy(destination, source, count); }

void textToWide(WCHAR* destination, const char* source, int32_t count) { narrowToWide(destination, source, count); }

void wideToText(char* destination, const WCHAR* source, int32_t count) { wideToNarrow(destination, source, count); }
