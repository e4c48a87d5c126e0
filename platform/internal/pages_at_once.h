// Memory about to be written whole, such as a decoded picture or a new surface: its pages are
// mapped in one call rather than one fault at a time as the writes reach them, which costs
// about half as much for a block of a megabyte. Small blocks are not worth the call.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace platform {

inline void mapPagesAtOnce(void* block, size_t size) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  const size_t worthIt = size_t{64} << 10;
  if (size < worthIt) return;
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) / page * page;
  // A kernel without it refuses, and the pages come as they are written.
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace platform
