// Test seam: give the program resources of a test's own, as if its .rc had named them. A later
// resource of the same type and name hides an earlier one. Host builds only.
#pragma once

#include <vector>

#include "win32.h"

namespace platform::testing {

// type and name: text or MAKEINTRESOURCEA numbers; the bytes are copied.
void addResource(LPCSTR type, LPCSTR name, const std::vector<BYTE>& bytes);

// As addResource, but a test's resource of that type and name already there takes the bytes in
// place, so that a long run of them (a fuzzer's) takes no more memory. Empty bytes add nothing.
void replaceResource(LPCSTR type, LPCSTR name, const std::vector<BYTE>& bytes);

// A bitmap resource from the bytes of a .bmp file, stored as the platform stores it: without
// the 14-byte file header.
void addBitmapResource(LPCSTR name, const std::vector<BYTE>& bmpFile);

}  // namespace platform::testing
