#include "file_view.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace platform::gdi {
namespace {

// Closed however the view's making ends: the mapping outlives it.
struct Descriptor {
  const int number;
  ~Descriptor() {
    if (number >= 0) close(number);
  }
};

}  // namespace

FileView::FileView(const std::string& path, std::string& failure) {
  const Descriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat status = {};
  if (file.number < 0 || fstat(file.number, &status) != 0) {
    failure = std::strerror(errno);
    return;
  }
  if (!S_ISREG(status.st_mode) || status.st_size <= 0) {
    failure = "empty or not a regular file";
    return;
  }
  void* mapped = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file.number, 0);
  if (mapped == MAP_FAILED) {
    // No room to read it in: the caller's out-of-memory answer, as for any allocation.
    if (errno == ENOMEM) throw std::bad_alloc();
    failure = std::strerror(errno);
    return;
  }
  bytes = static_cast<const uint8_t*>(mapped);
  length = static_cast<size_t>(status.st_size);
}

FileView::~FileView() {
  if (bytes != nullptr) munmap(const_cast<uint8_t*>(bytes), length);
}

}  // namespace platform::gdi
