// Basic types of the platform with its widths on 32-bit Windows: DWORD, LONG, BOOL and
// HRESULT stay 32 bits on 64-bit Linux; pointers and handles take the host's width.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY
#define STDMETHODCALLTYPE

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t BOOL;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef char CHAR;
// Not wchar_t, which is 32 bits wide on Linux: wide literals for this type are written u"..." and
// not L"...".
typedef char16_t WCHAR;
typedef int32_t HRESULT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef WORD ATOM;
typedef DWORD COLORREF;

typedef void* LPVOID;
typedef const void* LPCVOID;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef BOOL* LPBOOL;

#define TRUE 1
#define FALSE 0

// Distinct handle types, so that a window cannot be passed where a bitmap is wanted.
#define QUORREL_DECLARE_HANDLE(name) \
  struct name##__ {                  \
    int unused;                      \
  };                                 \
  typedef struct name##__* name
typedef void* HANDLE;
QUORREL_DECLARE_HANDLE(HWND);
QUORREL_DECLARE_HANDLE(HINSTANCE);
QUORREL_DECLARE_HANDLE(HICON);
QUORREL_DECLARE_HANDLE(HBRUSH);
QUORREL_DECLARE_HANDLE(HMENU);
QUORREL_DECLARE_HANDLE(HDC);
QUORREL_DECLARE_HANDLE(HBITMAP);
QUORREL_DECLARE_HANDLE(HFONT);
QUORREL_DECLARE_HANDLE(HPEN);
QUORREL_DECLARE_HANDLE(HPALETTE);
QUORREL_DECLARE_HANDLE(HRGN);
QUORREL_DECLARE_HANDLE(HKEY);
QUORREL_DECLARE_HANDLE(HRSRC);
QUORREL_DECLARE_HANDLE(HMONITOR);
typedef HINSTANCE HMODULE;
// The same type as HICON, so the compiler does not tell cursors from icons.
typedef HICON HCURSOR;
// Typed handles convert to void* by themselves; the way back needs a cast.
typedef void* HGDIOBJ;
typedef HANDLE HGLOBAL;
typedef HKEY* PHKEY;

#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
// True when no bit above the low 16 is set, so a null pointer also counts as a resource number.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// Takes bits 16 to 31 only; the upper half of a 64-bit value is dropped.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
// The shift binds tighter than the |, so MAKELONG(2, 1) is 0x00010002.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The step through DWORD stops sign extension on 64-bit hosts: MAKELPARAM(0, 0x8000) is 0x80000000
// with the upper half zero.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))

// Red sits in the lowest byte: RGB(1, 2, 3) is 0x00030201.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;

// The halves line up with QuadPart on little-endian hosts, where 0x100000002 reads as LowPart 2
// and HighPart 1.
typedef union _LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
typedef GUID IID;
// A reference, so callers pass the GUID itself and cannot pass null.
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef GUID* LPGUID;

// Result codes
#define S_OK ((HRESULT)0)
// Positive, so SUCCEEDED accepts it; only a set top bit makes a code fail.
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(BOOL) == 4 && sizeof(HRESULT) == 4,
              "the platform's 32-bit types keep their width");
// 4 + 2 + 2 + 8 bytes leave no padding, so GUIDs can be compared as raw memory.
static_assert(sizeof(GUID) == 16, "GUID is 16 bytes");
