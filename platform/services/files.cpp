// Files as handles over host file descriptors. Reads and writes move every byte asked for,
// stopping short only at the end of the file, as the platform's do on disk files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "handle_table.h"
#include "host_files.h"
#include "without_throwing.h"

namespace platform::services {
namespace {

struct OpenFile {
  OpenFile(int descriptor, bool canRead, bool canWrite)
      : descriptor(descriptor), canRead(canRead), canWrite(canWrite) {}
  ~OpenFile() { close(descriptor); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  const int descriptor;
  const bool canRead;
  const bool canWrite;
};

HandleTable<OpenFile>& openFiles() {
  static HandleTable<OpenFile> table;
  return table;
}

// The platform tells a missing file from a missing folder on the way to it.
DWORD missingError(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat status {};
  const bool folderExists = stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
  return folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// The open file behind a handle when it allows the access asked for; null, with the error set, when not.
std::shared_ptr<OpenFile> usableFile(HANDLE file, const bool OpenFile::*access, LPOVERLAPPED overlapped) {
  const std::shared_ptr<OpenFile> open = openFiles().find(file);
  if (open == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  if (!((*open).*access)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // Files are opened for plain synchronous use only.
  if (overlapped != nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return open;
}

HANDLE failOpen(DWORD error) {
  SetLastError(error);
  return INVALID_HANDLE_VALUE;
}

// Opens as the disposition asks; `existed` tells whether an "always" disposition found the file.
int openForDisposition(const std::string& path, int accessFlags, DWORD disposition, bool& existed) {
  constexpr mode_t newFileMode = 0666;
  const int flags = accessFlags | O_CLOEXEC;
  existed = false;
  switch (disposition) {
    case CREATE_NEW:
      return open(path.c_str(), flags | O_CREAT | O_EXCL, newFileMode);
    case OPEN_EXISTING:
      return open(path.c_str(), flags);
    case TRUNCATE_EXISTING:
      return open(path.c_str(), flags | O_TRUNC);
    case CREATE_ALWAYS:
    case OPEN_ALWAYS: {
      const int existingFlags = disposition == CREATE_ALWAYS ? flags | O_TRUNC : flags;
      // Created, or found; a file removed in between is looked for once more.
      for (int attempt = 0; attempt < 2; ++attempt) {
        const int created = open(path.c_str(), flags | O_CREAT | O_EXCL, newFileMode);
        if (created >= 0 || errno != EEXIST) return created;
        const int found = open(path.c_str(), existingFlags);
        if (found >= 0 || errno != ENOENT) {
          existed = found >= 0;
          return found;
        }
      }
      return -1;
    }
    default:
      errno = EINVAL;
      return -1;
  }
}

}  // namespace
}  // namespace platform::services

using namespace platform::services;

HANDLE WINAPI CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD /*shareMode*/,
                          LPSECURITY_ATTRIBUTES /*securityAttributes*/, DWORD creationDisposition,
                          DWORD /*flagsAndAttributes*/, HANDLE /*templateFile*/) {
  return platform::failingWithoutMemory<HANDLE>(INVALID_HANDLE_VALUE, [&]() -> HANDLE {
    if (fileName == nullptr) return failOpen(ERROR_PATH_NOT_FOUND);
    const std::string path = hostPath(fileName);
    if (path.empty()) return failOpen(ERROR_PATH_NOT_FOUND);
    const bool canRead = (desiredAccess & (GENERIC_READ | GENERIC_ALL)) != 0;
    const bool canWrite = (desiredAccess & (GENERIC_WRITE | GENERIC_ALL)) != 0;
    const int accessFlags = canRead && canWrite ? O_RDWR : canWrite ? O_WRONLY : O_RDONLY;

    bool existed = false;
    const int descriptor = openForDisposition(path, accessFlags, creationDisposition, existed);
    if (descriptor < 0) {
      return failOpen(errno == ENOENT ? missingError(path) : errorFromErrno(errno));
    }
    // The host opens folders for reading; the platform refuses them as files.
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
      close(descriptor);
      return failOpen(ERROR_ACCESS_DENIED);
    }
    std::shared_ptr<OpenFile> file;
    try {
      file = std::make_shared<OpenFile>(descriptor, canRead, canWrite);
    } catch (...) {
      close(descriptor);
      throw;
    }
    const HANDLE handle = openFiles().add(file);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
  });
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD numberOfBytesToRead, LPDWORD numberOfBytesRead,
                     LPOVERLAPPED overlapped) {
  if (numberOfBytesRead != nullptr) *numberOfBytesRead = 0;
  const std::shared_ptr<OpenFile> open = usableFile(file, &OpenFile::canRead, overlapped);
  if (open == nullptr) return FALSE;
  DWORD total = 0;
  while (total < numberOfBytesToRead) {
    const ssize_t got = read(open->descriptor, static_cast<char*>(buffer) + total, numberOfBytesToRead - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failFromErrno();
    if (got == 0) break;
    total += static_cast<DWORD>(got);
    if (numberOfBytesRead != nullptr) *numberOfBytesRead = total;
  }
  return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD numberOfBytesToWrite, LPDWORD numberOfBytesWritten,
                      LPOVERLAPPED overlapped) {
  if (numberOfBytesWritten != nullptr) *numberOfBytesWritten = 0;
  const std::shared_ptr<OpenFile> open = usableFile(file, &OpenFile::canWrite, overlapped);
  if (open == nullptr) return FALSE;
  DWORD total = 0;
  while (total < numberOfBytesToWrite) {
    const ssize_t put = write(open->descriptor, static_cast<const char*>(buffer) + total, numberOfBytesToWrite - total);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return failFromErrno();
    total += static_cast<DWORD>(put);
    if (numberOfBytesWritten != nullptr) *numberOfBytesWritten = total;
  }
  return TRUE;
}

BOOL WINAPI CloseHandle(HANDLE object) {
  // INVALID_HANDLE_VALUE is also the process's own pseudo-handle, which closes without effect.
  if (object == INVALID_HANDLE_VALUE) return TRUE;
  if (openFiles().remove(object) == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
