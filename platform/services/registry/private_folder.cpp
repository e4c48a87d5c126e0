#include "private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace platform::services {
namespace {

// Empty where the folder is private, else why not.
std::string whyNotPrivate(const std::string& folder) {
#ifdef __EMSCRIPTEN__
  // The page's file system has one user, and its folders are made open to all.
  (void)folder;
  return "";
#else
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) return "";  // the write that follows says why
  if (status.st_uid != geteuid()) return "it belongs to another user";
  if ((status.st_mode & S_IWOTH) != 0) return "every user may write in it";
  return "";
#endif
}

}  // namespace

bool makePrivateFolders(const std::string& folder) {
  constexpr mode_t privateFolder = 0700;
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string prefix = folder.substr(0, slash);
    if (mkdir(prefix.c_str(), privateFolder) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

bool isPrivateFolder(const std::string& folder) {
  const std::string why = whyNotPrivate(folder);
  if (why.empty()) return true;
  std::fprintf(stderr, "registry: %s is not changed: %s\n", folder.c_str(), why.c_str());
  return false;
}

}  // namespace platform::services
