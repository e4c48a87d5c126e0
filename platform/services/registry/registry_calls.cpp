// The registry calls over the stored roots. An open key is its root and path, looked up again
// by every call, since another process may have changed the file meanwhile.
#include <cstring>
#include <optional>

#include "handle_table.h"
#include "registry_file.h"
#include "without_throwing.h"

namespace platform::services {
namespace {

// Holds names and not a pointer into a tree, because each call reads a tree of its own and drops
// it on return. The value calls test access; opening, creating and deleting keys do not look at
// it.
struct OpenKey {
  RegistryRoot root;
  KeyPath path;  // spelt as stored
  REGSAM access;
};

HandleTable<OpenKey>& openKeys() {
  static HandleTable<OpenKey> table;
  return table;
}

// The predefined keys are tried first: they have no entry in the table, stand for a root with an
// empty path and carry full access. For other handles the entry is copied, so a call in progress
// keeps its root and path even if another thread closes the handle meanwhile.
std::optional<OpenKey> keyOf(HKEY key) {
  struct Predefined {
    HKEY key;
    RegistryRoot root;
  };
  const Predefined roots[] = {{HKEY_CLASSES_ROOT, RegistryRoot::ClassesRoot},
                              {HKEY_CURRENT_USER, RegistryRoot::CurrentUser},
                              {HKEY_LOCAL_MACHINE, RegistryRoot::LocalMachine},
                              {HKEY_USERS, RegistryRoot::Users}};
  for (const Predefined& predefined : roots) {
    if (key == predefined.key) return OpenKey{predefined.root, {}, KEY_ALL_ACCESS};
  }
  const std::shared_ptr<OpenKey> open = openKeys().find(key);
  if (open == nullptr) return std::nullopt;
  return *open;
}

// "A\\B\" is A then B, empty parts passed over; a path may not begin with a separator.
LSTATUS splitSubkey(LPCSTR subKey, KeyPath& parts) {
  parts.clear();
  // No parts means the key itself, so a call with a null subKey works on the key it was given.
  if (subKey == nullptr) return ERROR_SUCCESS;
  if (*subKey == '\\') return ERROR_BAD_PATHNAME;
  const std::string text(subKey);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\\', start);
    if (end == std::string::npos) end = text.size();
    // "A\\B\" traced: A ends at 1; the separator at 2 gives an empty part, which is skipped; B
    // ends at 4; start becomes 5, the size, and the loop stops.
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return ERROR_SUCCESS;
}

// A null pointer may not be made into a std::string, so it is replaced before the conversion.
std::string valueNameOf(LPCSTR valueName) { return valueName == nullptr ? "" : valueName; }

// A registry call answers a shortage of memory with its own status.
template <class Body>
LSTATUS registryCall(Body body) {
  return platform::withoutThrowing(body, [] { return LSTATUS{ERROR_NOT_ENOUGH_MEMORY}; });
}

// Each successful open or create adds an entry of its own, even for a key already open, and the
// entry stays until RegCloseKey removes it.
HKEY addHandle(const OpenKey& key) { return static_cast<HKEY>(openKeys().add(std::make_shared<OpenKey>(key))); }

}  // namespace
}  // namespace platform::services

using namespace platform::services;

// Walks the stored tree one part at a time and makes nothing: the first part that is missing ends
// the call, and result is written only on success.
LSTATUS WINAPI RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD /*options*/, REGSAM desired, PHKEY result) {
  return registryCall([&]() -> LSTATUS {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    const std::optional<OpenKey> base = keyOf(key);
    if (!base) return ERROR_INVALID_HANDLE;
    KeyPath parts;
    if (const LSTATUS invalid = splitSubkey(subKey, parts)) return invalid;

    RegistryKey root = readRegistryRoot(base->root);
    RegistryKey* parent = findKey(root, base->path);
    // The key behind the handle has gone from the file since it was opened. A missing part below
    // it gets ERROR_FILE_NOT_FOUND instead, so a caller can tell the two apart.
    if (parent == nullptr) return ERROR_KEY_DELETED;
    OpenKey opened{base->root, base->path, desired};
    for (const std::string& part : parts) {
      parent = parent->subkey(part);
      if (parent == nullptr) return ERROR_FILE_NOT_FOUND;
      // The stored name is recorded, not the caller's spelling, so the path matches the file
      // whatever case was asked for.
      opened.path.push_back(parent->name);
    }
    *result = addHandle(opened);
    return ERROR_SUCCESS;
  });
}

// Walks the path as RegOpenKeyExA does but adds what is missing, all levels in one locked change:
// either the whole path is stored or none of it.
LSTATUS WINAPI RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD /*reserved*/, LPSTR /*keyClass*/, DWORD /*options*/,
                               REGSAM desired, LPSECURITY_ATTRIBUTES /*securityAttributes*/, PHKEY result,
                               LPDWORD disposition) {
  return registryCall([&]() -> LSTATUS {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    const std::optional<OpenKey> base = keyOf(key);
    if (!base) return ERROR_INVALID_HANDLE;
    KeyPath parts;
    if (const LSTATUS invalid = splitSubkey(subKey, parts)) return invalid;
    // The depth counts from the root: a key 3 deep and 2 more parts make 5. The parser calls a
    // file with a deeper key damaged, so storing one here would cost the whole root at the next
    // read.
    if (base->path.size() + parts.size() > maxKeyDepth) return ERROR_BADKEY;

    OpenKey created{base->root, base->path, desired};
    bool madeNew = false;
    const LSTATUS status = changeRegistryRoot(base->root, [&](RegistryKey& root) -> LSTATUS {
      RegistryKey* parent = findKey(root, base->path);
      if (parent == nullptr) return ERROR_KEY_DELETED;
      for (const std::string& part : parts) {
        RegistryKey* existing = parent->subkey(part);
        // Must be worked out before addSubkey, which makes the key exist. Where A exists, creating
        // A\B\C finds B missing and reports a new key; below a new level every further level is
        // new too.
        madeNew = madeNew || existing == nullptr;
        parent = existing != nullptr ? existing : &parent->addSubkey(part);
        created.path.push_back(parent->name);
      }
      return ERROR_SUCCESS;
    });
    // No handle is given for a key that did not reach the file, and disposition and result are
    // then left untouched.
    if (status != ERROR_SUCCESS) return status;
    if (disposition != nullptr) *disposition = madeNew ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = addHandle(created);
    return ERROR_SUCCESS;
  });
}

// Answers a size question and a read in one call. For a value of 4 bytes, null data gives size 4
// and success; a buffer of 2 gives size 4 and ERROR_MORE_DATA with nothing copied; a buffer of 8
// gets 4 bytes and size 4.
LSTATUS WINAPI RegQueryValueExA(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                                LPDWORD dataSize) {
  return registryCall([&]() -> LSTATUS {
    if (reserved != nullptr || (data != nullptr && dataSize == nullptr)) return ERROR_INVALID_PARAMETER;
    const std::optional<OpenKey> open = keyOf(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if ((open->access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;

    RegistryKey root = readRegistryRoot(open->root);
    const RegistryKey* found = findKey(root, open->path);
    if (found == nullptr) return ERROR_KEY_DELETED;
    const RegistryValue* value = found->value(valueNameOf(valueName));
    if (value == nullptr) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) *type = value->type;
    if (dataSize == nullptr) return ERROR_SUCCESS;
    const DWORD size = static_cast<DWORD>(value->data.size());
    // Taken before dataSize is overwritten, as the same variable brings the capacity in and
    // carries the size out.
    const DWORD capacity = *dataSize;
    *dataSize = size;
    if (data == nullptr) return ERROR_SUCCESS;
    if (capacity < size) return ERROR_MORE_DATA;
    if (size != 0) std::memcpy(data, value->data.data(), size);
    return ERROR_SUCCESS;
  });
}

LSTATUS WINAPI RegSetValueExA(HKEY key, LPCSTR valueName, DWORD /*reserved*/, DWORD type, const BYTE* data,
                              DWORD dataSize) {
  return registryCall([&]() -> LSTATUS {
    // Null data with size 0 is allowed and stores a value without bytes.
    if (data == nullptr && dataSize != 0) return ERROR_NOACCESS;
    const std::optional<OpenKey> open = keyOf(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if ((open->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
    RegistryValue value{valueNameOf(valueName), type, std::vector<BYTE>(data, data + dataSize)};
    return changeRegistryRoot(open->root, [&](RegistryKey& root) -> LSTATUS {
      RegistryKey* found = findKey(root, open->path);
      if (found == nullptr) return ERROR_KEY_DELETED;
      // The value can be moved out because changeRegistryRoot runs the change at most once.
      found->setValue(std::move(value));
      return ERROR_SUCCESS;
    });
  });
}

LSTATUS WINAPI RegDeleteValueA(HKEY key, LPCSTR valueName) {
  return registryCall([&]() -> LSTATUS {
    const std::optional<OpenKey> open = keyOf(key);
    if (!open) return ERROR_INVALID_HANDLE;
    if ((open->access & KEY_SET_VALUE) == 0) return ERROR_ACCESS_DENIED;
    return changeRegistryRoot(open->root, [&](RegistryKey& root) -> LSTATUS {
      RegistryKey* found = findKey(root, open->path);
      if (found == nullptr) return ERROR_KEY_DELETED;
      // The error for a missing value also tells changeRegistryRoot to write nothing.
      return found->deleteValue(valueNameOf(valueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
  });
}

LSTATUS WINAPI RegDeleteKeyA(HKEY key, LPCSTR subKey) {
  return registryCall([&]() -> LSTATUS {
    if (subKey == nullptr) return ERROR_INVALID_PARAMETER;
    const std::optional<OpenKey> open = keyOf(key);
    if (!open) return ERROR_INVALID_HANDLE;
    KeyPath parts;
    if (const LSTATUS invalid = splitSubkey(subKey, parts)) return invalid;
    // The full path from the root, so that the last name can be split off and removed from its
    // parent. An empty subKey adds no parts, and the open key itself is then the one deleted.
    KeyPath path = open->path;
    path.insert(path.end(), parts.begin(), parts.end());
    // A root is not deleted.
    if (path.empty()) return ERROR_ACCESS_DENIED;
    return changeRegistryRoot(open->root, [&](RegistryKey& root) -> LSTATUS {
      // Taking one off the end needs a path that is not empty, which the test for a root has
      // ensured.
      RegistryKey* parent = findKey(root, KeyPath(path.begin(), path.end() - 1));
      RegistryKey* doomed = parent == nullptr ? nullptr : parent->subkey(path.back());
      if (doomed == nullptr) return ERROR_FILE_NOT_FOUND;
      // Only a key without subkeys goes; its values go with it.
      if (!doomed->subkeys.empty()) return ERROR_ACCESS_DENIED;
      parent->subkeys.erase(path.back());
      return ERROR_SUCCESS;
    });
  });
}

LSTATUS WINAPI RegCloseKey(HKEY key) {
  // Removal comes first, since an open key would also satisfy keyOf and would then never leave the
  // table. What remains for keyOf is a predefined key, whose closing succeeds and does nothing.
  if (openKeys().remove(key) != nullptr) return ERROR_SUCCESS;
  return keyOf(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
