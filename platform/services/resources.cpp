// Resources are found by type and name: numbers by value, text without regard to case, and
// text of the form "#123" as the number 123, as on the platform.
#include "testing/resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "module.h"
#include "resource_table.h"
#include "without_throwing.h"

namespace platform::services {
namespace {

// Holds either a number with empty text, or text with number 0. Comparing all three fields relies
// on the unused one keeping its default.
struct ResourceName {
  bool isNumber = false;
  WORD number = 0;
  std::string text;  // upper case

  bool operator==(const ResourceName& other) const {
    return isNumber == other.isNumber && number == other.number && text == other.text;
  }
};

ResourceName nameOf(LPCSTR name) {
  ResourceName parsed;
  // Has to come first: a number packed into the pointer is not an address and must not be read
  // through.
  if (IS_INTRESOURCE(name)) {
    parsed.isNumber = true;
    parsed.number = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return parsed;
  }
  // A lone # or a mixed form such as #12a fails this test and stays a text name.
  if (name[0] == '#' && name[1] != '\0' &&
      std::all_of(name + 1, name + std::strlen(name), [](unsigned char c) { return std::isdigit(c); })) {
    parsed.isNumber = true;
    parsed.number = static_cast<WORD>(std::strtoul(name + 1, nullptr, 10));
    return parsed;
  }
  for (const char* c = name; *c != '\0'; ++c)
    parsed.text += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
  return parsed;
}

struct Resource {
  ResourceName type;
  ResourceName name;
  const BYTE* data;
  DWORD size;
  std::vector<BYTE> copied;  // a test's bytes; empty for static data
};

// Entries are added at the back and never removed, so a pointer from find stays good after the
// lock is released. The mutex guards the list; names are parsed before it is taken where a search
// follows.
class ResourceTable {
 public:
  void add(LPCSTR type, LPCSTR name, const BYTE* data, DWORD size, std::vector<BYTE> copied = {}) {
    std::lock_guard<std::mutex> lock(mutex);
    Resource& added = resources.emplace_back(Resource{nameOf(type), nameOf(name), data, size, std::move(copied)});
    // The entry's own vector supplies the address. An empty vector leaves the caller's pointer in
    // place, which is how static data is told from copied bytes.
    if (!added.copied.empty()) added.data = added.copied.data();
  }

  // The latest test resource of that type and name takes the bytes, keeping its handle; without
  // one, they are added.
  void replace(LPCSTR type, LPCSTR name, std::vector<BYTE> bytes) {
    {
      const ResourceName wantedType = nameOf(type);
      const ResourceName wantedName = nameOf(name);
      std::lock_guard<std::mutex> lock(mutex);
      for (auto resource = resources.rbegin(); resource != resources.rend(); ++resource) {
        if (!(resource->type == wantedType && resource->name == wantedName) || resource->copied.empty()) continue;
        // The former bytes are released here, so an address that LoadResource gave out for this
        // entry must not be used afterwards.
        resource->copied = std::move(bytes);
        resource->data = resource->copied.data();
        resource->size = static_cast<DWORD>(resource->copied.size());
        return;
      }
    }
    // The block above has released the mutex, which add locks again and which one thread cannot
    // lock twice. The size is read in its own statement because the vector is moved from in the
    // call.
    const auto size = static_cast<DWORD>(bytes.size());
    add(type, name, nullptr, size, std::move(bytes));
  }

  // The latest of that type and name; sets the platform's error when there is none.
  const Resource* find(LPCSTR type, LPCSTR name) const {
    const ResourceName wantedType = nameOf(type);
    const ResourceName wantedName = nameOf(name);
    std::lock_guard<std::mutex> lock(mutex);
    bool typeSeen = false;
    // Walking from the back lets a later registration hide an earlier one of the same type and
    // name.
    for (auto resource = resources.rbegin(); resource != resources.rend(); ++resource) {
      if (!(resource->type == wantedType)) continue;
      typeSeen = true;
      if (resource->name == wantedName) return &*resource;
    }
    // A missing name among existing bitmaps gives the name error; with no bitmap registered at all
    // it is the type error.
    SetLastError(typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }

  bool contains(const void* handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    // Compares addresses only and never reads through the handle, so a stale or made-up value just
    // finds no match.
    return std::any_of(resources.begin(), resources.end(), [&](const Resource& r) { return &r == handle; });
  }

 private:
  mutable std::mutex mutex;
  std::deque<Resource> resources;  // a deque keeps the addresses that serve as handles
};

ResourceTable& programResources() {
  // Built on first use, so constructors that register resources before main find it ready,
  // whatever order the source files are initialized in.
  static ResourceTable table;
  return table;
}

// Gate for handles coming back from callers: the cast below is sound only because the table has
// confirmed the address as one of its entries.
const Resource* knownResource(HMODULE module, HRSRC handle) {
  if (!isProgramModule(module) || handle == nullptr || !programResources().contains(handle)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return reinterpret_cast<const Resource*>(handle);
}

// Gives an empty resource an address that is not null, so that a null from LoadResource means
// failure alone.
const BYTE emptyData[1] = {};

}  // namespace

void addProgramResource(LPCSTR type, LPCSTR name, const BYTE* data, DWORD size) {
  programResources().add(type, name, size == 0 ? emptyData : data, size);
}

}  // namespace platform::services

using namespace platform::services;

HRSRC WINAPI FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
  return platform::failingWithoutMemory<HRSRC>(nullptr, [&]() -> HRSRC {
    if (!isProgramModule(module)) {
      SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
      return nullptr;
    }
    // The order changes here: the platform passes name before type, the table takes type before
    // name.
    const Resource* found = programResources().find(type, name);
    return reinterpret_cast<HRSRC>(const_cast<Resource*>(found));
  });
}

HGLOBAL WINAPI LoadResource(HMODULE module, HRSRC resource) {
  const Resource* known = knownResource(module, resource);
  // The handle returned is the data's address itself, which is why LockResource can pass it
  // through and FreeResource has nothing to release.
  return known == nullptr ? nullptr : const_cast<BYTE*>(known->data);
}

// Loading already gives the data's address.
LPVOID WINAPI LockResource(HGLOBAL resourceData) { return resourceData; }

// 0 stands for an unknown handle, with ERROR_INVALID_HANDLE set, and also for an empty resource.
DWORD WINAPI SizeofResource(HMODULE module, HRSRC resource) {
  const Resource* known = knownResource(module, resource);
  return known == nullptr ? 0 : known->size;
}

// The platform's FreeResource answers FALSE for done.
BOOL WINAPI FreeResource(HGLOBAL /*resourceData*/) { return FALSE; }

namespace platform::testing {

void addResource(LPCSTR type, LPCSTR name, const std::vector<BYTE>& bytes) {
  if (bytes.empty()) {
    // Goes this way to get the address of emptyData. The entry then counts as static data, so
    // replaceResource passes it over.
    services::addProgramResource(type, name, nullptr, 0);
    return;
  }
  services::programResources().add(type, name, nullptr, static_cast<DWORD>(bytes.size()), bytes);
}

void replaceResource(LPCSTR type, LPCSTR name, const std::vector<BYTE>& bytes) {
  // An entry left with no copied bytes would look like static data and could not be replaced
  // again.
  if (bytes.empty()) return;
  services::programResources().replace(type, name, bytes);
}

void addBitmapResource(LPCSTR name, const std::vector<BYTE>& bmpFile) {
  constexpr size_t fileHeaderSize = sizeof(BITMAPFILEHEADER);
  // The minimum keeps the start inside a file shorter than the header: ten bytes give an empty
  // resource.
  const std::vector<BYTE> withoutFileHeader(bmpFile.begin() + std::min(bmpFile.size(), fileHeaderSize), bmpFile.end());
  addResource(RT_BITMAP, name, withoutFileHeader);
}

}  // namespace platform::testing
