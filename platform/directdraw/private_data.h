// A surface's private data: blocks of bytes, or one interface it holds a reference on, each
// under the caller's GUID. DDSPD_VOLATILE data is kept like any other: nothing here changes a
// surface behind the program's back.
#pragma once

#include <vector>

#include "win32.h"

namespace platform::directdraw {

class PrivateData {
 public:
  PrivateData() = default;
  PrivateData(const PrivateData&) = delete;
  PrivateData& operator=(const PrivateData&) = delete;
  ~PrivateData();

  HRESULT set(const GUID& tag, const void* data, DWORD size, DWORD flags);
  HRESULT get(const GUID& tag, void* buffer, DWORD* size) const;
  HRESULT free(const GUID& tag);

 private:
  struct Entry {
    GUID tag;
    std::vector<uint8_t> bytes;  // for an interface: the pointer's own bytes
    IUnknown* held;              // the interface referenced, or null
  };
  // The entry's index; entries.size() when there is none.
  size_t find(const GUID& tag) const;
  void release(Entry& entry);

  std::vector<Entry> entries;
};

}  // namespace platform::directdraw
