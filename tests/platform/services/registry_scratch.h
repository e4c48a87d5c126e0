// A registry store of the test's own: QUORREL_REGISTRY_DIR points at an empty temporary
// folder for as long as the object lives; helpers started meanwhile share it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scratch_folder.h"

class RegistryScratch {
 public:
  RegistryScratch() {
    folder = makeScratchFolder();
    const char* old = std::getenv("QUORREL_REGISTRY_DIR");
    if (old != nullptr) previous = old;
    setenv("QUORREL_REGISTRY_DIR", folder.c_str(), 1);
  }
  ~RegistryScratch() {
    if (previous.empty()) {
      unsetenv("QUORREL_REGISTRY_DIR");
    } else {
      setenv("QUORREL_REGISTRY_DIR", previous.c_str(), 1);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  RegistryScratch(const RegistryScratch&) = delete;
  RegistryScratch& operator=(const RegistryScratch&) = delete;

  std::filesystem::path file(const std::string& name) const { return folder / name; }

  std::string read(const std::string& name) const {
    std::ifstream in(folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  void write(const std::string& name, const std::string& contents) const {
    std::ofstream(folder / name, std::ios::binary) << contents;
  }

 private:
  std::filesystem::path folder;
  std::string previous;
};
