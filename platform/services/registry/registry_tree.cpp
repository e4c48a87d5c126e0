/*
 * Keeps a registry root as a tree in which each key owns its subkeys. Values lie in a vector in
 * the order they were first set, and positions maps each name to its index there, so setting and
 * deleting must keep the two in step.
 */
#include "registry_tree.h"

#include <algorithm>

namespace platform::services {
namespace {

// Names compare as the platform's do for the text a program uses; letters beyond ASCII
// compare as they are.
char folded(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// "Software" and "SOFTWARE" are each not less than the other, which makes them the same name.
bool CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return folded(x) < folded(y); });
}

RegistryKey* RegistryKey::subkey(const std::string& subkeyName) const {
  const auto found = subkeys.find(subkeyName);
  return found == subkeys.end() ? nullptr : found->second.get();
}

RegistryKey& RegistryKey::addSubkey(const std::string& subkeyName) {
  // The lookup makes an empty slot for a new name; a null slot therefore marks a key still to be
  // made.
  std::unique_ptr<RegistryKey>& slot = subkeys[subkeyName];
  if (slot == nullptr) {
    slot = std::make_unique<RegistryKey>();
    slot->name = subkeyName;
  }
  return *slot;
}

const RegistryValue* RegistryKey::value(const std::string& valueName) const {
  const auto found = positions.find(valueName);
  return found == positions.end() ? nullptr : &orderedValues[found->second];
}

// A value set again keeps its place and its first spelling.
void RegistryKey::setValue(RegistryValue newValue) {
  // The size before push_back is the index the new value will get.
  const auto [found, added] = positions.try_emplace(newValue.name, orderedValues.size());
  if (added) {
    orderedValues.push_back(std::move(newValue));
    return;
  }
  RegistryValue& existing = orderedValues[found->second];
  existing.type = newValue.type;
  existing.data = std::move(newValue.data);
}

bool RegistryKey::deleteValue(const std::string& valueName) {
  const auto found = positions.find(valueName);
  if (found == positions.end()) return false;
  const size_t position = found->second;
  positions.erase(found);
  orderedValues.erase(orderedValues.begin() + static_cast<std::ptrdiff_t>(position));
  // Later values have moved down by one: deleting index 1 of 0, 1, 2 turns 2 into 1.
  for (auto& entry : positions) {
    if (entry.second > position) --entry.second;
  }
  return true;
}

// An empty path gives the root itself.
RegistryKey* findKey(RegistryKey& root, const KeyPath& path) {
  RegistryKey* key = &root;
  for (const std::string& part : path) {
    key = key->subkey(part);
    if (key == nullptr) return nullptr;
  }
  return key;
}

}  // namespace platform::services
