#include "media_lookup.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD folderCapacity = 260;
constexpr DWORD fullPathCapacity = 1024;
const char mediaSuffix[] = "\\Media\\";

char mediaFolder[folderCapacity];
const char emptyText[] = "";

bool opensForReading(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

bool fits(const char* text, DWORD capacity) { return std::strlen(text) < capacity; }

// The whole text or, when it does not fit, the empty text: a cut path could name another file.
HRESULT copyWhole(char* destination, DWORD capacity, const char* text, HRESULT result) {
  if (!fits(text, capacity)) {
    destination[0] = '\0';
    return E_FAIL;
  }
  std::memcpy(destination, text, std::strlen(text) + 1);
  return result;
}

}  // namespace

const char* sdkMediaFolder() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\DirectX SDK", 0, KEY_READ, &key) != ERROR_SUCCESS) {
    return emptyText;
  }
  // Read aside, so that a refused folder leaves the last good one in place.
  char folder[folderCapacity];
  DWORD type = 0;
  DWORD size = folderCapacity;
  const LONG read =
      RegQueryValueExA(key, "DX81SDK Samples Path", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return emptyText;

  // The stored data need not end in a zero; the suffix and the terminator must still fit.
  const size_t length = strnlen(folder, size);
  if (length + sizeof(mediaSuffix) > folderCapacity) return emptyText;
  std::memcpy(mediaFolder, folder, length);
  std::memcpy(mediaFolder + length, mediaSuffix, sizeof(mediaSuffix));
  return mediaFolder;
}

HRESULT findMediaFile(char* destination, DWORD capacity, const char* fileName) {
  if (fileName == nullptr || destination == nullptr || capacity == 0) return E_INVALIDARG;

  char fullPath[fullPathCapacity];
  char* filePart = nullptr;
  const DWORD length = GetFullPathNameA(fileName, fullPathCapacity, fullPath, &filePart);
  if (length == 0 || length >= fullPathCapacity) return E_FAIL;

  if (opensForReading(fullPath)) return copyWhole(destination, capacity, fullPath, S_OK);

  // A path that ends in a separator has no file part to look for elsewhere.
  if (filePart != nullptr && *filePart != '\0') {
    if (opensForReading(filePart)) return copyWhole(destination, capacity, filePart, S_OK);

    const int written = std::snprintf(destination, capacity, "%s%s", sdkMediaFolder(), filePart);
    if (written >= 0 && static_cast<DWORD>(written) < capacity && opensForReading(destination)) return S_OK;
  }
  return copyWhole(destination, capacity, fileName, E_FAIL);
}
