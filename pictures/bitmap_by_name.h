// A bitmap named by the program's own bitmap resources first, then by a file path.
#pragma once

#include "win32.h"

// A DIB section, stretched to width x height unless they are 0; null if neither is found.
// The caller deletes it.
HBITMAP loadBitmapByName(const char* name, int width, int height);
