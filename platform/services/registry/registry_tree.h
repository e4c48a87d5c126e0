// One root of the registry in memory: keys named without regard to case, each with its
// subkeys and its values in the order they were first set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win32.h"

namespace platform::services {

struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const;
};

struct RegistryValue {
  std::string name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// The platform's documented depth of a registry tree; it also bounds the recursion over keys.
constexpr size_t maxKeyDepth = 512;

struct RegistryKey {
  std::string name;
  std::map<std::string, std::unique_ptr<RegistryKey>, CaseInsensitiveLess> subkeys;

  RegistryKey* subkey(const std::string& subkeyName) const;
  RegistryKey& addSubkey(const std::string& subkeyName);  // or the one already there
  const std::vector<RegistryValue>& values() const { return orderedValues; }
  const RegistryValue* value(const std::string& valueName) const;
  void setValue(RegistryValue value);
  bool deleteValue(const std::string& valueName);

 private:
  std::vector<RegistryValue> orderedValues;
  // Where each name lies in orderedValues: a key of many values is read in linear time.
  std::map<std::string, size_t, CaseInsensitiveLess> positions;
};

using KeyPath = std::vector<std::string>;

// The key at the path below the root, or null.
RegistryKey* findKey(RegistryKey& root, const KeyPath& path);

}  // namespace platform::services
