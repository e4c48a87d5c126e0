// A GUID in its braced text form, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": 38 characters.
#pragma once

#include "win32.h"

constexpr int guidTextCapacity = 39;

// True when all eleven fields were read (hex digits of either case); otherwise the GUID is
// all zeros. Text after the eleventh field, or a missing closing brace, is not looked at.
bool textToGuid(const char* text, GUID* guid);

// Upper-case digits; the destination holds at least guidTextCapacity characters.
void guidToText(const GUID* guid, char* text);
