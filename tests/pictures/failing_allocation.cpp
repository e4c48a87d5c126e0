// Replaces the non-throwing global allocation for this test executable. It takes its memory
// from the ordinary allocation, so that an ordinary delete gives it back.
#include "failing_allocation.h"

#include <new>

namespace {

std::size_t failingSize = 0;

}  // namespace

FailingAllocation::FailingAllocation(std::size_t size) { failingSize = size; }
FailingAllocation::~FailingAllocation() { failingSize = 0; }

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (failingSize != 0 && size == failingSize) return nullptr;
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
