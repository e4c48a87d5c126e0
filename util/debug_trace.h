// Diagnostic text to the debugger's output channel only.
#pragma once

#include "win32.h"

// Writes "FILE(LINE): ", the message, "(hr=XXXXXXXX)\n" when the result is non-zero, and
// "\n"; returns the result unchanged. A file name too long for the 256-character prefix is cut.
HRESULT debugTrace(const char* fileName, DWORD line, HRESULT result, const char* message);

// printf rules; the text is cut to its first 511 characters. No line break is added.
void debugPrint(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
