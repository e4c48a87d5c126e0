// The registry store's text. A fault must be a clean refusal; whatever parses must be written
// back as text that reads as the same tree, or a write would move keys or values, and no
// larger than the escaping of its names can make it.
#include <cstdlib>

#include "fuzz_input.h"
#include "registry_text.h"

using platform::services::formatRegistry;
using platform::services::parseRegistry;
using platform::services::RegistryKey;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegistryKey root;
  if (!parseRegistry(textOf(data, size), root).ok) return 0;
  const std::string written = formatRegistry(root);
  // Each line written stands for a line read, its names at most escaped (one byte as three).
  if (written.size() > 3 * size + 64) std::abort();
  RegistryKey reread;
  if (!parseRegistry(written, reread).ok || formatRegistry(reread) != written) std::abort();
  return 0;
}
