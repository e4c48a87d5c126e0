// Paths in the temporary folder that no other test process uses at the same time: several
// build trees run these tests at once on one machine.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

inline std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + name + "-" + std::to_string(getpid());
}

// The folder at tempPath(name), emptied of whatever an earlier run left there.
inline std::filesystem::path emptyTempFolder(const std::string& name) {
  std::filesystem::path folder = tempPath(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}
