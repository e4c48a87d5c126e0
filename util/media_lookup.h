// Finds a data file: where its name points, then its bare file name in the current
// directory, then in the sample media folder of an installed DirectX SDK.
#pragma once

#include "win32.h"

// The SDK's media folder, ending in "\Media\", or the empty text when no SDK folder is
// stored (or the stored one is too long to take the suffix). The text lives for the whole
// run; the next successful call replaces it.
const char* sdkMediaFolder();

// Writes the path that opens into the destination (capacity in bytes, terminator included):
// S_OK. Not found: E_FAIL with the caller's name. A null name or destination, or a capacity
// of 0: E_INVALIDARG, nothing written. A name the platform cannot make a full path of:
// E_FAIL, nothing written. A result that does not fit the capacity is never written in
// part: E_FAIL with the empty text.
HRESULT findMediaFile(char* destination, DWORD capacity, const char* fileName);
