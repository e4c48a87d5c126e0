// A whole file's bytes, read-only, mapped rather than copied: a picture is read once, by its
// decoder, straight from the file cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::gdi {

class FileView {
 public:
  // On failure `failure` says why (the system's message, or that it is no regular file or is
  // empty) and the view is empty; without the address space for it, throws std::bad_alloc.
  FileView(const std::string& path, std::string& failure);
  ~FileView();
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  const uint8_t* data() const { return bytes; }
  size_t size() const { return length; }

 private:
  const uint8_t* bytes = nullptr;
  size_t length = 0;
};

}  // namespace platform::gdi
