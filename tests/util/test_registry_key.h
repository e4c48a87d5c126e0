// A key under HKEY_CURRENT_USER\Software\QuorrelTests for one test: created when needed, and
// every value the test names is deleted again afterwards.
#pragma once

#include <string>
#include <vector>

#include "win32.h"

struct StoredValue {
  DWORD type = 0;
  std::vector<BYTE> data;
  bool operator==(const StoredValue& other) const { return type == other.type && data == other.data; }
};

class TestRegistryKey {
 public:
  explicit TestRegistryKey(const char* subKey, REGSAM access = KEY_READ | KEY_WRITE);
  ~TestRegistryKey();
  TestRegistryKey(const TestRegistryKey&) = delete;
  TestRegistryKey& operator=(const TestRegistryKey&) = delete;

  bool opened() const { return key != nullptr; }
  HKEY handle() const { return key; }

  // Returns the name, remembered for deletion.
  const char* value(const char* name);
  void store(const char* name, DWORD type, std::vector<BYTE> data);
  // The raw type and bytes as the registry keeps them; an empty type 0 when missing.
  StoredValue stored(const char* name) const;

 private:
  HKEY key = nullptr;
  std::vector<std::string> names;
};
