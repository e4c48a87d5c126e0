// Live objects behind handles. A handle is the object's address, looked up before use, so a
// closed or made-up handle is refused rather than followed; a call holding an object keeps it
// alive even if another thread closes its handle meanwhile.
#pragma once

#include <map>
#include <memory>
#include <mutex>

namespace platform::services {

template <typename Object>
class HandleTable {
 public:
  void* add(std::shared_ptr<Object> object) {
    void* handle = object.get();
    std::lock_guard<std::mutex> lock(mutex);
    objects[handle] = std::move(object);
    return handle;
  }

  std::shared_ptr<Object> find(const void* handle) const {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = objects.find(handle);
    return found == objects.end() ? nullptr : found->second;
  }

  std::shared_ptr<Object> remove(const void* handle) {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = objects.find(handle);
    if (found == objects.end()) return nullptr;
    std::shared_ptr<Object> object = std::move(found->second);
    objects.erase(found);
    return object;
  }

 private:
  mutable std::mutex mutex;
  std::map<const void*, std::shared_ptr<Object>> objects;
};

}  // namespace platform::services
