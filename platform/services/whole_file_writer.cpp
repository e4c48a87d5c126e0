/*
 * Writes a file under a temporary name beside its target and gives it the real name only after its
 * bytes are synced, so the target never shows half-written content. The constructor opens the
 * temporary, write() appends to it, and finish() or finishAsNew() syncs, closes and moves it. The
 * first failure is kept and removes the temporary; the destructor removes one that was never
 * moved.
 */
#include "whole_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace platform::files {
namespace {

// "NAME.partial-3f9a0c1e": visible, so that one left by a crash is found beside its file.
std::string temporaryName(const std::string& path) {
  static std::random_device random;
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
  return temporaryPrefixOf(path) + suffix;
}

// lstat does not follow links, so a symbolic link counts as something other than a file even when
// it points to one.
bool existsAsOtherThanFile(const std::string& path, bool& exists) {
  struct stat status;
  exists = lstat(path.c_str(), &status) == 0;
  return exists && !S_ISREG(status.st_mode);
}

void syncFolder(const std::string& folder) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  // Some file systems cannot sync a folder; the rename itself has been made either way.
  fsync(descriptor);
  close(descriptor);
}

}  // namespace

WholeFileWriter::WholeFileWriter(std::string path, mode_t mode) : target(std::move(path)) {
  bool exists = false;
  if (existsAsOtherThanFile(target, exists)) {
    fail(EEXIST, "it is not a regular file");
    return;
  }
  // A taken name is somebody else's file: try others, never open it.
  constexpr int attempts = 16;
  for (int attempt = 0; attempt < attempts && descriptor < 0; ++attempt) {
    temporary = temporaryName(target);
    descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0 && errno != EEXIST) break;
  }
  if (descriptor < 0) {
    // Cleared before fail(), which would otherwise unlink a name that may belong to somebody else.
    temporary.clear();
    fail(errno);
  }
}

WholeFileWriter::~WholeFileWriter() {
  if (descriptor >= 0) close(descriptor);
  if (!temporary.empty()) unlink(temporary.c_str());
}

// Only the first failure is recorded. It returns false in every case so that callers can return
// its result directly, and `number` is a copy, so close() and unlink() cannot change it through
// errno.
bool WholeFileWriter::fail(int number, const std::string& reason) {
  if (error != 0) return false;
  error = number;
  failureText = target + ": " + (reason.empty() ? std::strerror(number) : reason);
  if (descriptor >= 0) close(descriptor);
  descriptor = -1;
  if (!temporary.empty()) unlink(temporary.c_str());
  temporary.clear();
  return false;
}

bool WholeFileWriter::write(const void* bytes, size_t size) {
  if (!ok()) return false;
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t put = ::write(descriptor, next, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return fail(errno);
    // A short write is a full disk or a size limit: the next write would only say why.
    if (put == 0) return fail(ENOSPC);
    // A partial write is no failure: the loop goes on with the bytes that are left.
    next += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool WholeFileWriter::syncAndClose() {
  if (!ok()) return false;
  if (fsync(descriptor) != 0) return fail(errno);
  const int closed = close(descriptor);
  // Forgotten before the result is looked at, so that fail() does not close the same number twice.
  descriptor = -1;
  return closed == 0 || fail(errno);
}

bool WholeFileWriter::moveIntoPlace(const std::string& path) {
  if (rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
  temporary.clear();
  syncFolder(folderOf(path));
  return true;
}

bool WholeFileWriter::finish() {
  if (!syncAndClose()) return false;
  bool exists = false;
  // Looked at again because the target may have changed since the constructor ran.
  if (existsAsOtherThanFile(target, exists)) return fail(EEXIST, "it is not a regular file");
  replaced = exists;
  return moveIntoPlace(target);
}

bool WholeFileWriter::finishAsNew(const std::string& path) {
  // After a taken name the descriptor is already closed, so a second call with another path goes
  // straight to the link.
  if (descriptor >= 0 && !syncAndClose()) return false;
  if (!ok()) return false;
  target = path;
  // Unlike rename, link fails on an existing name instead of replacing it.
  if (link(temporary.c_str(), path.c_str()) == 0) {
    unlink(temporary.c_str());
    temporary.clear();
    syncFolder(folderOf(path));
    return true;
  }
  // Not recorded as a failure: the temporary stays, and the caller can try another path.
  if (errno == EEXIST) return false;
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return fail(errno);
  // A file system without hard links: look, then rename.
  bool exists = false;
  existsAsOtherThanFile(path, exists);
  return !exists && moveIntoPlace(path);
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  // "/a" gives "/", "a/b" gives "a", and a bare "a" gives "." above.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string temporaryPrefixOf(const std::string& path) { return path + ".partial-"; }

int writeWholeFile(const std::string& path, std::string_view bytes, mode_t mode, std::string& failure) {
  WholeFileWriter writer(path, mode);
  writer.write(bytes);
  writer.finish();
  failure = writer.failure();
  return writer.errorNumber();
}

}  // namespace platform::files
