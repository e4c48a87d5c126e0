// Paths in the temporary folder that no other test process uses at the same time: several
// build trees run these tests at once on one machine.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

inline std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + name + "-" + std::to_string(getpid());
}
