// Narrow text in code pages and 16-bit wide text (UTF-16), and the platform's own formatter.
// The process's ANSI code page (CP_ACP) follows the locale: 65001 under a UTF-8 locale, 1252
// under the C locale; QUORREL_ANSI_CODE_PAGE=<number> sets it for the whole run.
#pragma once

#include <cstdarg>

#include "base_types.h"

// Code pages
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_SYMBOL 42
#define CP_UTF7 65000
#define CP_UTF8 65001

// MultiByteToWideChar flags
#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

// WideCharToMultiByte flags
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

// A count of -1 means the source runs to its terminator, which is converted and counted too.
// An output size of 0 asks for the needed count; too small a buffer receives what fits and the
// call returns 0 with ERROR_INSUFFICIENT_BUFFER.
int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteText, int multiByteCount, LPWSTR wideText,
                               int wideCount);
int WINAPI WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideText, int wideCount, LPSTR multiByteText,
                               int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar);
UINT WINAPI GetACP(void);
BOOL WINAPI IsValidCodePage(UINT codePage);

// The platform's formatter: numbers are 32 bits with 'l' or without, %S and %ls take wide text,
// there is no floating point, and at most 1024 characters are written, the terminator included.
// Returns the characters written without it.
int wsprintfA(LPSTR buffer, LPCSTR format, ...);
int WINAPI wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments);
