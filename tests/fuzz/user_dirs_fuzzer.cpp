// user-dirs.dirs as the desktop writes it: whatever the text, the pictures folder it names is
// absolute or none, and one line.
#include <cstdlib>

#include "fuzz_input.h"
#include "pictures_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte says whether there is a home to put in for $HOME.
  const std::string home = data[0] % 2 ? "/home/player" : "";
  const std::string folder = platform::displays::picturesFolderFromUserDirs(textOf(data + 1, size - 1), home);
  if (!folder.empty() && folder[0] != '/') std::abort();
  if (folder.find('\n') != std::string::npos) std::abort();
  return 0;
}
