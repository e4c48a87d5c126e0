// Full paths are made from the text alone, as the platform makes them: "." and ".." are
// resolved by name, not by looking at the file system, and a trailing separator is kept. The
// narrow calls take names and make paths of fewer than MAX_PATH characters.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "host_files.h"
#include "without_throwing.h"

namespace platform::services {
namespace {

bool currentDirectory(std::string& directory) {
  std::vector<char> buffer(256);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) {
      SetLastError(errorFromErrno(errno));
      return false;
    }
    buffer.resize(buffer.size() * 2);
  }
  directory = buffer.data();
  return true;
}

std::string normalised(const std::string& absolute) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= absolute.size()) {
    size_t end = absolute.find('/', start);
    if (end == std::string::npos) end = absolute.size();
    const std::string part = absolute.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  if (result.empty() || absolute.back() == '/') result += "/";
  return result;
}

// The platform's rule for text handed back: the length when it fits, else the size it needs.
DWORD handBack(const std::string& text, DWORD bufferLength, LPSTR buffer) {
  if (bufferLength <= text.size() || buffer == nullptr) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace
}  // namespace platform::services

using namespace platform::services;

DWORD WINAPI GetFullPathNameA(LPCSTR fileName, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  return platform::failingWithoutMemory<DWORD>(0, [&]() -> DWORD {
    if (fileName == nullptr || *fileName == '\0') {
      SetLastError(ERROR_INVALID_NAME);
      return 0;
    }
    std::string path = hostPath(fileName);
    if (path.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    if (path[0] != '/') {
      std::string directory;
      if (!currentDirectory(directory)) return 0;
      path = directory + "/" + path;
    }
    const std::string full = normalised(path);
    if (full.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    const DWORD result = handBack(full, bufferLength, buffer);
    if (result == full.size() && filePart != nullptr) {
      *filePart = full.back() == '/' ? nullptr : buffer + full.find_last_of('/') + 1;
    }
    return result;
  });
}

DWORD WINAPI GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  return platform::failingWithoutMemory<DWORD>(0, [&]() -> DWORD {
    std::string directory;
    if (!currentDirectory(directory)) return 0;
    return handBack(directory, bufferLength, buffer);
  });
}

BOOL WINAPI SetCurrentDirectoryA(LPCSTR pathName) {
  return platform::failingWithoutMemory<BOOL>(FALSE, [&]() -> BOOL {
    if (pathName == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (chdir(hostPath(pathName).c_str()) == 0) return TRUE;
    // A file where a folder should be: the platform names the mistake.
    if (errno == ENOTDIR) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    return failFromErrno();
  });
}
