// A fresh folder for one test, made the current directory while the test runs and removed
// with everything in it afterwards.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "win32.h"

// A new empty folder in the temporary folder, named so that no other test process shares it.
inline std::filesystem::path makeScratchFolder() {
  std::random_device random;
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("quorrel-test-" + std::to_string(stamp) + "-" + std::to_string(random()));
  std::filesystem::create_directories(folder);
  return folder;
}

class ScratchFolder {
 public:
  ScratchFolder() {
    folder = makeScratchFolder();
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
  }
  ~ScratchFolder() {
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder as the platform spells it, without a separator at the end.
  std::string path() const {
    char buffer[1024];
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, length);
  }

  void makeFolder(const std::string& relative) const { std::filesystem::create_directories(folder / relative); }

  void writeFile(const std::string& relative, const std::string& bytes) const {
    std::ofstream(folder / relative, std::ios::binary) << bytes;
  }

  std::string readFile(const std::string& relative) const {
    std::ifstream in(folder / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path folder;
  std::filesystem::path previous;
};
