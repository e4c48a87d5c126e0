// An object in static storage, made at its first use and never destroyed: threads may still
// reach it while the process exits. Making it takes no memory where T's constructor takes none,
// so a first call with the heap used up does not fail for it.
#pragma once

#include <new>

namespace platform {

template <class T>
class Everlasting {
 public:
  Everlasting() { new (storage) T(); }
  T& operator*() { return *std::launder(reinterpret_cast<T*>(storage)); }
  T* operator->() { return &**this; }

 private:
  alignas(T) unsigned char storage[sizeof(T)];
};

}  // namespace platform
