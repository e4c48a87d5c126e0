/*
 * Wraps one registry key for a test: store passes its name through value, so the destructor can
 * delete that value before closing the key. The key itself stays.
 */
#include "test_registry_key.h"

TestRegistryKey::TestRegistryKey(const char* subKey, REGSAM access) {
  const std::string path = std::string("Software\\QuorrelTests\\") + subKey;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, access, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    key = nullptr;
  }
}

TestRegistryKey::~TestRegistryKey() {
  if (key == nullptr) return;
  for (const std::string& name : names) RegDeleteValueA(key, name.c_str());
  RegCloseKey(key);
}

const char* TestRegistryKey::value(const char* name) {
  names.emplace_back(name);
  return name;
}

void TestRegistryKey::store(const char* name, DWORD type, std::vector<BYTE> data) {
  RegSetValueExA(key, value(name), 0, type, data.data(), static_cast<DWORD>(data.size()));
}

StoredValue TestRegistryKey::stored(const char* name) const {
  StoredValue result;
  BYTE buffer[1024];
  DWORD size = sizeof(buffer);
  // A value longer than the 1024-byte buffer fails the query too, so it reads as missing.
  if (RegQueryValueExA(key, name, nullptr, &result.type, buffer, &size) != ERROR_SUCCESS) return StoredValue{};
  result.data.assign(buffer, buffer + size);
  return result;
}
