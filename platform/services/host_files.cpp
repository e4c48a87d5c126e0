/*
 * Translates paths and errno values for the file calls, so that a failed open, read or write
 * reports through one mapping.
 */
#include "host_files.h"

#include <algorithm>
#include <cerrno>

namespace platform::services {

// `path` must not be null. Only separators change: "a\b.dat" gives "a/b.dat", with case and any
// drive letter kept.
std::string hostPath(const char* path) {
  std::string converted(path);
  std::replace(converted.begin(), converted.end(), '\\', '/');
  return converted;
}

DWORD errorFromErrno(int error) {
  switch (error) {
    // CreateFileA sends ENOENT to missingError instead, which checks the folder too.
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case ENOSPC:
    case EDQUOT:
      return ERROR_DISK_FULL;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case EFAULT:
      return ERROR_NOACCESS;
    case EINVAL:
      return ERROR_INVALID_PARAMETER;
    default:
      return ERROR_GEN_FAILURE;
  }
}

// Call before anything else can overwrite errno.
BOOL failFromErrno() {
  SetLastError(errorFromErrno(errno));
  return FALSE;
}

}  // namespace platform::services
