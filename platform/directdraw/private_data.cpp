/*
 * Keeps copies of callers' bytes under GUIDs in a flat list searched from the front. An entry made
 * from an interface also owns one reference, given back when the entry is replaced, freed or
 * destroyed with the list.
 */
#include "private_data.h"

#include <algorithm>
#include <cstring>

#include "com_object.h"

namespace platform::directdraw {

PrivateData::~PrivateData() {
  for (Entry& entry : entries) release(entry);
}

size_t PrivateData::find(const GUID& tag) const {
  auto entry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return sameGuid(e.tag, tag); });
  return static_cast<size_t>(entry - entries.begin());
}

void PrivateData::release(Entry& entry) {
  if (entry.held) entry.held->Release();
  entry.held = nullptr;
}

HRESULT PrivateData::set(const GUID& tag, const void* data, DWORD size, DWORD flags) {
  if (!data || (flags & ~(DDSPD_IUNKNOWNPOINTER | DDSPD_VOLATILE))) return DDERR_INVALIDPARAMS;
  IUnknown* held = nullptr;
  if (flags & DDSPD_IUNKNOWNPOINTER) {
    if (size != sizeof(IUnknown*)) return DDERR_INVALIDPARAMS;
    held = static_cast<IUnknown*>(const_cast<void*>(data));
    // The bytes stored are then those of the local pointer, not of the object it points to.
    data = &held;
  }
  // Everything that can fail comes before the reference is taken.
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  Entry entry{tag, std::vector<uint8_t>(bytes, bytes + size), held};
  // With room reserved, push_back cannot throw after AddRef and leak the reference.
  entries.reserve(entries.size() + 1);
  if (held) held->AddRef();
  size_t existing = find(tag);
  if (existing == entries.size()) {
    entries.push_back(std::move(entry));
  } else {
    // The new reference is already taken, so storing the same interface again cannot destroy it
    // here.
    release(entries[existing]);
    entries[existing] = std::move(entry);
  }
  return DD_OK;
}

HRESULT PrivateData::get(const GUID& tag, void* buffer, DWORD* size) const {
  size_t index = find(tag);
  if (index == entries.size()) return DDERR_NOTFOUND;
  if (!size) return DDERR_INVALIDPARAMS;
  const Entry& entry = entries[index];
  DWORD needed = static_cast<DWORD>(entry.bytes.size());
  // A caller may ask with *size = 0 and a null buffer to learn the size: the buffer is checked
  // only afterwards.
  if (*size < needed) {
    *size = needed;
    return DDERR_MOREDATA;
  }
  if (!buffer) return DDERR_INVALIDPARAMS;
  std::memcpy(buffer, entry.bytes.data(), needed);
  *size = needed;
  return DD_OK;
}

HRESULT PrivateData::free(const GUID& tag) {
  size_t index = find(tag);
  if (index == entries.size()) return DDERR_NOTFOUND;
  release(entries[index]);
  entries.erase(entries.begin() + static_cast<ptrdiff_t>(index));
  return DD_OK;
}

}  // namespace platform::directdraw
