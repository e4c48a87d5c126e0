/*
 * Keeps each registry root as one text file, read whole and parsed into a key tree. A read takes
 * no lock and reports no failure to its caller. A change holds an exclusive lock on a separate
 * file while it loads the root, lets the caller's function edit the tree in memory and compares
 * the formatted text before and after. The file is written when that text differs or the stored
 * one was damaged.
 */
#include "registry_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config_folder.h"
#include "host_files.h"
#include "private_folder.h"
#include "registry_text.h"
#include "setting_source.h"
#include "whole_file_writer.h"

namespace platform::services {
namespace {

const char* fileNameOf(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
      return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
      return "HKEY_USERS";
  }
  return "";
}

// The chosen folder wins over the configuration folder; empty means there is none.
std::string registryDirectory() {
  const std::string chosen = settings::processSettings().chosen(settings::Setting::RegistryFolder).value;
  return chosen.empty() ? settings::configFolder() : chosen;
}

// Without a folder nothing is stored: reads find nothing, each change fails, and the player is
// told once.
LSTATUS withoutFolder() {
  static std::atomic<bool> told{false};
  if (!told.exchange(true)) std::fprintf(stderr, "registry: values are not kept: %s\n", settings::noConfigFolder);
  return ERROR_CANTWRITE;
}

struct StorePaths {
  std::string directory;
  std::string file;
  std::string lock;
  std::string damaged;
};

// With an empty directory the file would be "/HKEY_USERS.txt", at the top of the file system, so
// callers test `directory` before using the other paths.
StorePaths pathsOf(RegistryRoot root) {
  const std::string directory = registryDirectory();
  const std::string file = directory + "/" + fileNameOf(root) + ".txt";
  return {directory, file, directory + "/" + fileNameOf(root) + ".lock", file + ".damaged"};
}

void report(const std::string& text) { OutputDebugStringA(("registry: " + text + "\n").c_str()); }

// A change starts afresh from Missing, moves a Damaged file aside first, and stops at Unreadable.
enum class Stored { Missing, Whole, Damaged, Unreadable };

Stored readWholeFile(const std::string& path, std::string& contents) {
  contents.clear();
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return errno == ENOENT ? Stored::Missing : Stored::Unreadable;
  char chunk[4096];
  ssize_t got = 0;
  while ((got = read(descriptor, chunk, sizeof chunk)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    contents.append(chunk, static_cast<size_t>(got));
  }
  close(descriptor);
  // `got` is 0 at the end of the file and negative after a failed read, when `contents` may hold
  // only a part.
  return got < 0 ? Stored::Unreadable : Stored::Whole;
}

Stored loadRoot(const std::string& path, RegistryKey& root) {
  std::string contents;
  const Stored stored = readWholeFile(path, contents);
  if (stored == Stored::Unreadable) report(path + " cannot be read; read as empty");
  if (stored != Stored::Whole) return stored;
  const RegistryParse parse = parseRegistry(contents, root);
  if (parse.ok) return Stored::Whole;
  report(path + " is damaged (line " + std::to_string(parse.line) + ": " + parse.fault + "); read as empty");
  return Stored::Damaged;
}

// Writers of a root hold its lock: a temporary file found under it is a killed writer's.
void removeLeftoverWrites(const StorePaths& paths) {
  const std::string prefix = files::temporaryPrefixOf(paths.file);
  // Cuts the folder and its slash, since readdir gives bare names; this needs the prefix to begin
  // with the store file's folder.
  const std::string namePrefix = prefix.substr(paths.directory.size() + 1);
  DIR* folder = opendir(paths.directory.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    if (std::string(entry->d_name).rfind(namePrefix, 0) == 0) unlink((paths.directory + "/" + entry->d_name).c_str());
  }
  closedir(folder);
}

LSTATUS storeError(int error) {
  const DWORD platformError = errorFromErrno(error);
  return platformError == ERROR_ACCESS_DENIED ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE;
}

// Holds the lock from construction until its descriptor is closed. The lock has its own file
// because the store file may be renamed while it is held.
class StoreLock {
 public:
  explicit StoreLock(const std::string& path) : descriptor(open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600)) {
    int locked = -1;
    while (descriptor >= 0 && (locked = flock(descriptor, LOCK_EX)) != 0 && errno == EINTR) {
    }
    // A lock that cannot be taken is no lock: the change must not go ahead unguarded.
    if (descriptor >= 0 && locked != 0) {
      // close may change errno, which the caller still turns into its answer.
      const int error = errno;
      close(descriptor);
      descriptor = -1;
      errno = error;
    }
  }
  ~StoreLock() {
    if (descriptor >= 0) close(descriptor);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  bool held() const { return descriptor >= 0; }

 private:
  int descriptor;
};

// `path`, or `path.2`, `path.3`... if taken: an earlier damaged file is never overwritten.
std::string unusedName(const std::string& path) {
  // For "x.damaged" the names tried are "x.damaged", "x.damaged.2", "x.damaged.3". The name must
  // be free because rename replaces an existing file.
  std::string name = path;
  for (int number = 2; access(name.c_str(), F_OK) == 0; ++number) {
    name = path + "." + std::to_string(number);
  }
  return name;
}

}  // namespace

RegistryKey readRegistryRoot(RegistryRoot root) {
  RegistryKey key;
  const StorePaths paths = pathsOf(root);
  if (!paths.directory.empty()) loadRoot(paths.file, key);
  return key;
}

// `change` runs with the lock held: changing the same root from inside it would wait on that lock
// forever. Its own failure is returned as it is, with nothing written.
LSTATUS changeRegistryRoot(RegistryRoot root, const std::function<LSTATUS(RegistryKey&)>& change) {
  const StorePaths paths = pathsOf(root);
  if (paths.directory.empty()) return withoutFolder();
  if (!makePrivateFolders(paths.directory)) return storeError(errno);
  if (!isPrivateFolder(paths.directory)) return ERROR_ACCESS_DENIED;
  // Taken before loading and kept until the return; otherwise two writers could start from the
  // same text and the later one would drop the other's change.
  const StoreLock lock(paths.lock);
  if (!lock.held()) return storeError(errno);
  removeLeftoverWrites(paths);

  RegistryKey key;
  const Stored stored = loadRoot(paths.file, key);
  // A file that cannot be read is never replaced: its contents would be lost unseen.
  if (stored == Stored::Unreadable) return ERROR_CANTREAD;
  // Formatted from the parsed key, not taken from the file, so differences in layout alone cause
  // no write.
  const std::string before = formatRegistry(key);
  const LSTATUS result = change(key);
  if (result != ERROR_SUCCESS) return result;
  const std::string after = formatRegistry(key);
  if (after == before && stored != Stored::Damaged) return ERROR_SUCCESS;
  // Moved only once the change has succeeded, so a refused change leaves the damaged file in
  // place.
  if (stored == Stored::Damaged) {
    const std::string kept = unusedName(paths.damaged);
    if (rename(paths.file.c_str(), kept.c_str()) != 0) return storeError(errno);
    report(paths.file + " is replaced; its damaged contents are kept in " + kept);
  }
  constexpr mode_t privateFile = 0600;
  std::string failure;
  const int error = files::writeWholeFile(paths.file, after, privateFile, failure);
  if (error != 0) {
    std::fprintf(stderr, "registry: cannot write %s; the values stay as they were\n", failure.c_str());
    return storeError(error);
  }
  return ERROR_SUCCESS;
}

}  // namespace platform::services
