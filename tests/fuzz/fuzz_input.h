// What the harnesses share: the fuzzer's bytes as text, and a scratch file for readers that
// take a path.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

inline std::string textOf(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// A file of this process's own, rewritten with each input.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& suffix)
      : path((std::filesystem::temp_directory_path() / ("quorrel-fuzz-" + std::to_string(getpid()) + suffix))
                 .string()) {}
  ~ScratchFile() { std::remove(path.c_str()); }

  bool write(const uint8_t* data, size_t size) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool whole = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && whole;
  }

  const std::string path;
};
