// Linked into a host test program whose cases use the registry: its store lives in a fresh
// temporary folder for the run, apart from the user's and from other runs, and is removed
// at the end. Helper processes the tests start inherit it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "scratch_folder.h"

namespace {

class TemporaryRegistry : public ::testing::Environment {
 public:
  void SetUp() override {
    folder = makeScratchFolder();
    setenv("QUORREL_REGISTRY_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUORREL_REGISTRY_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

 private:
  std::filesystem::path folder;
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new TemporaryRegistry);

}  // namespace
