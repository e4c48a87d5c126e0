// Running out of memory on demand: while an AddressSpaceCap lives, the process may map only
// `room` bytes more than it has mapped now, so a large allocation fails as on a full machine.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

// AddressSanitizer needs more address space than a cap leaves: tests skip under it.
inline bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

class AddressSpaceCap {
 public:
  explicit AddressSpaceCap(uint64_t room) {
    getrlimit(RLIMIT_AS, &saved);
    uint64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit capped = saved;
    capped.rlim_cur = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE)) + room;
    setrlimit(RLIMIT_AS, &capped);
  }
  ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved); }
  AddressSpaceCap(const AddressSpaceCap&) = delete;
  AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

 private:
  rlimit saved{};
};

constexpr uint64_t mebibyte = uint64_t{1} << 20;

// While it lives the heap has nothing left to hand out: under a cap with no room, every free
// block is taken, so that even the smallest allocation fails. Run only the call under test
// meanwhile; the test's own checks need memory.
class ExhaustedMemory {
 public:
  ExhaustedMemory() {
    for (size_t size = 64 * mebibyte; size >= sizeof(void*); size /= 2) {
      while (void* block = std::malloc(size)) {
        *static_cast<void**>(block) = taken;
        taken = block;
      }
    }
  }
  ~ExhaustedMemory() {
    while (taken != nullptr) {
      void* next = *static_cast<void**>(taken);
      std::free(taken);
      taken = next;
    }
  }
  ExhaustedMemory(const ExhaustedMemory&) = delete;
  ExhaustedMemory& operator=(const ExhaustedMemory&) = delete;

 private:
  AddressSpaceCap cap{0};
  void* taken = nullptr;  // the blocks taken, each holding the address of the one before
};
