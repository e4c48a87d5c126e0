#include "registry_tree.h"

#include <algorithm>

namespace platform::services {
namespace {

// Names compare as the platform's do for the text a program uses; letters beyond ASCII
// compare as they are.
char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return folded(x) < folded(y); });
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return folded(x) == folded(y); });
}

RegistryKey* RegistryKey::subkey(const std::string& subkeyName) const {
  const auto found = subkeys.find(subkeyName);
  return found == subkeys.end() ? nullptr : found->second.get();
}

RegistryKey& RegistryKey::addSubkey(const std::string& subkeyName) {
  std::unique_ptr<RegistryKey>& slot = subkeys[subkeyName];
  if (slot == nullptr) {
    slot = std::make_unique<RegistryKey>();
    slot->name = subkeyName;
  }
  return *slot;
}

const RegistryValue* RegistryKey::value(const std::string& valueName) const {
  const auto found = std::find_if(values.begin(), values.end(),
                                  [&](const RegistryValue& v) { return equalIgnoringCase(v.name, valueName); });
  return found == values.end() ? nullptr : &*found;
}

// A value set again keeps its place and its first spelling.
void RegistryKey::setValue(RegistryValue newValue) {
  auto found = std::find_if(values.begin(), values.end(),
                            [&](const RegistryValue& v) { return equalIgnoringCase(v.name, newValue.name); });
  if (found == values.end()) {
    values.push_back(std::move(newValue));
    return;
  }
  found->type = newValue.type;
  found->data = std::move(newValue.data);
}

bool RegistryKey::deleteValue(const std::string& valueName) {
  const auto found = std::find_if(values.begin(), values.end(),
                                  [&](const RegistryValue& v) { return equalIgnoringCase(v.name, valueName); });
  if (found == values.end()) return false;
  values.erase(found);
  return true;
}

RegistryKey* findKey(RegistryKey& root, const KeyPath& path) {
  RegistryKey* key = &root;
  for (const std::string& part : path) {
    key = key->subkey(part);
    if (key == nullptr) return nullptr;
  }
  return key;
}

}  // namespace platform::services
