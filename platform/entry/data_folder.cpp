#include "data_folder.h"

#include <filesystem>
#include <system_error>

namespace platform::entry {
namespace {

namespace fs = std::filesystem;

bool holdsGameFolder(const fs::path& folder) {
  std::error_code failure;
  return fs::is_directory(folder / "game", failure);
}

}  // namespace

void enterDataFolderWhenNeeded() {
  if (holdsGameFolder(".")) return;
  std::error_code failure;
  // The kernel's link gives the executable's real path, whatever the command line called it.
  fs::path executable = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return;
  fs::path data = executable.parent_path().parent_path() / "share" / "quorrel";
  if (holdsGameFolder(data)) fs::current_path(data, failure);
}

}  // namespace platform::entry
