/*
 * Reads and writes single registry values through two shared helpers, one for queries and one for
 * stores. The typed functions add only the size, the stored type and the default. Reads return
 * S_OK even when the default was used, so a caller cannot tell the two apart; writes report
 * failure as E_FAIL.
 */
#include "registry_values.h"

#include <algorithm>
#include <cstring>

namespace {

// The stored type is asked for but not looked at: data of another type that fits is taken.
bool queryValue(HKEY key, const char* name, void* destination, DWORD capacity) {
  DWORD type = 0;
  // Goes in as the room available; the query fails when the data is larger, and the caller then
  // falls back to its default.
  DWORD size = capacity;
  return RegQueryValueExA(key, name, nullptr, &type, static_cast<BYTE*>(destination), &size) == ERROR_SUCCESS;
}

HRESULT setValue(HKEY key, const char* name, DWORD type, const void* data, DWORD size) {
  return RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS ? S_OK : E_FAIL;
}

}  // namespace

HRESULT readRegistryString(HKEY key, const char* name, char* destination, DWORD capacity, const char* defaultText) {
  // The capacity test comes before capacity - 1, which would wrap round for 0. With capacity 4,
  // the default "abcdef" becomes "abc" and a terminator.
  if (!queryValue(key, name, destination, capacity) && capacity > 0) {
    const size_t length = std::min<size_t>(std::strlen(defaultText), capacity - 1);
    std::memcpy(destination, defaultText, length);
    destination[length] = '\0';
  }
  return S_OK;
}

HRESULT writeRegistryString(HKEY key, const char* name, const char* text) {
  // The stored size counts the terminator: "abc" is written as 4 bytes.
  return setValue(key, name, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1));
}

HRESULT readRegistryInt(HKEY key, const char* name, DWORD* destination, DWORD defaultValue) {
  if (!queryValue(key, name, destination, sizeof(DWORD))) *destination = defaultValue;
  return S_OK;
}

HRESULT writeRegistryInt(HKEY key, const char* name, DWORD value) {
  return setValue(key, name, REG_DWORD, &value, sizeof(value));
}

HRESULT readRegistryDword(HKEY key, const char* name, DWORD* destination, DWORD defaultValue) {
  return readRegistryInt(key, name, destination, defaultValue);
}

HRESULT writeRegistryDword(HKEY key, const char* name, DWORD value) { return writeRegistryInt(key, name, value); }

HRESULT readRegistryGuid(HKEY key, const char* name, GUID* destination, const GUID& defaultGuid) {
  if (!queryValue(key, name, destination, sizeof(GUID))) *destination = defaultGuid;
  return S_OK;
}

HRESULT writeRegistryGuid(HKEY key, const char* name, GUID value) {
  // The GUID is stored as its 16 raw bytes in memory layout, not as text, and is read back the
  // same way.
  return setValue(key, name, REG_BINARY, &value, sizeof(value));
}
