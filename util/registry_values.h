// Single values under a key the caller has opened. A read never fails: a value that cannot
// be read (missing, refused, larger than the destination) leaves the caller's default.
#pragma once

#include "win32.h"

// Text that does not fit the capacity (bytes, terminator included) yields the default, which
// is itself cut to the capacity and terminated.
HRESULT readRegistryString(HKEY key, const char* name, char* destination, DWORD capacity, const char* defaultText);
HRESULT writeRegistryString(HKEY key, const char* name, const char* text);

HRESULT readRegistryInt(HKEY key, const char* name, DWORD* destination, DWORD defaultValue);
HRESULT writeRegistryInt(HKEY key, const char* name, DWORD value);

// The same 32-bit pair under a second name.
HRESULT readRegistryDword(HKEY key, const char* name, DWORD* destination, DWORD defaultValue);
HRESULT writeRegistryDword(HKEY key, const char* name, DWORD value);

HRESULT readRegistryGuid(HKEY key, const char* name, GUID* destination, const GUID& defaultGuid);
HRESULT writeRegistryGuid(HKEY key, const char* name, GUID value);
