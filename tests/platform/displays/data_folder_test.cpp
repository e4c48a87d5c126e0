// The layer's main() moves an installed program into its data folder: only when the working
// directory holds no game/, and only to a ../share/quorrel beside the executable that has one,
// found from the executable's real path.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "temp_path.h"

namespace fs = std::filesystem;

namespace {

// The working directory the probe's WinMain saw, run as `program` from `directory`.
std::string startFolder(const fs::path& program, const fs::path& directory) {
  std::string command = "cd '" + directory.string() + "' && QUORREL_VIDEO=headless '" + program.string() + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  char line[4096] = "";
  if (!std::fgets(line, sizeof line, pipe)) line[0] = '\0';
  pclose(pipe);
  std::string folder = line;
  if (!folder.empty() && folder.back() == '\n') folder.pop_back();
  return folder;
}

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::canonical(emptyTempFolder("data-folder"));
    fs::create_directories(root / "tree" / "bin");
    program = root / "tree" / "bin" / "quorrel";
    fs::copy_file(DATA_FOLDER_PROBE, program);
    data = root / "tree" / "share" / "quorrel";
    fs::create_directories(data / "game");
    elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
  }
  void TearDown() override { fs::remove_all(root); }

  fs::path root, program, data, elsewhere;
};

TEST_F(DataFolderTest, WithoutGameHereTheDataFolderBesideTheExecutableIsEntered) {
  EXPECT_EQ(startFolder(program, elsewhere), data.string());
}

TEST_F(DataFolderTest, AGameFolderHereKeepsTheWorkingDirectory) {
  fs::create_directories(elsewhere / "game");
  EXPECT_EQ(startFolder(program, elsewhere), elsewhere.string());
}

TEST_F(DataFolderTest, WithoutADataFolderTheWorkingDirectoryStays) {
  fs::remove_all(data / "game");
  EXPECT_EQ(startFolder(program, elsewhere), elsewhere.string());
}

TEST_F(DataFolderTest, AMovedTreeAndALinkToTheProgramFindTheRealTreesData) {
  fs::rename(root / "tree", root / "moved");
  fs::create_symlink(root / "moved" / "bin" / "quorrel", elsewhere / "linked");
  EXPECT_EQ(startFolder(elsewhere / "linked", elsewhere), (root / "moved" / "share" / "quorrel").string());
}

}  // namespace
