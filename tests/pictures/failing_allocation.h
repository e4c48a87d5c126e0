// While one of these lives, every allocation of the given size that asks not to throw gets
// no memory. The size singles the program's own object out from the layer's allocations.
#pragma once

#include <cstddef>

class FailingAllocation {
 public:
  explicit FailingAllocation(std::size_t size);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
};
