// Text between the library's own type (narrow, in the ANSI code page), narrow text and wide
// text. The count is the destination's size in elements, terminator included; the
// destination always ends with a zero at element count - 1. A count of -1 means the
// destination is exactly as long as the source needs (its length in its own characters plus
// one). Counts of 0 or below -1 and null pointers do nothing.
#pragma once

#include <cstdint>

#include "win32.h"

void narrowToWide(WCHAR* destination, const char* source, int32_t count);
// For -1 the wide length is taken as the byte count: characters needing several bytes are cut.
void wideToNarrow(char* destination, const WCHAR* source, int32_t count);

// Bounded copies in the manner of strncpy: a shorter source is followed by zeros up to the count.
void textToNarrow(char* destination, const char* source, int32_t count);
void narrowToText(char* destination, const char* source, int32_t count);

void textToWide(WCHAR* destination, const char* source, int32_t count);
void wideToText(char* destination, const WCHAR* source, int32_t count);
